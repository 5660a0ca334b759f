#pragma once

#include "cli/cli_context.h"

namespace zelbor::cli {

// The accounting postings' commands.
void addAccountingCommands(std::map<QString, Command>& table);

}  // namespace zelbor::cli
