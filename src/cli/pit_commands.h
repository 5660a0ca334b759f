#pragma once

#include "cli/cli_context.h"

namespace zelbor::cli {

// The annual tax declarations' commands.
void addPitCommands(std::map<QString, Command>& table);

}  // namespace zelbor::cli
