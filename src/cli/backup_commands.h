#pragma once

#include "cli/cli_context.h"

namespace zelbor::cli {

// Copies of a company's data (taking, listing, restoring them) and the
// history of changes to its pay data.
void addBackupCommands(std::map<QString, Command>& table);

}  // namespace zelbor::cli
