#pragma once

#include "cli/cli_context.h"

namespace zelbor::cli {

// The work orders' commands: the catalogue, the monthly register, the list
// templates made from it and the copy into the yearly table.
void addOrderCommands(std::map<QString, Command>& table);

}  // namespace zelbor::cli
