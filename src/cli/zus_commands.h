#pragma once

#include "cli/cli_context.h"

namespace zelbor::cli {

// The ZUS settlement's commands: the month's KEDU documents.
void addZusCommands(std::map<QString, Command>& table);

}  // namespace zelbor::cli
