#pragma once

#include "cli/cli_context.h"

namespace zelbor::cli {

// Putting employees on a list definition with their template entries and
// taking them off, as the window "Opracowanie listy płac" does.
void addListCommands(std::map<QString, Command>& table);

}  // namespace zelbor::cli
