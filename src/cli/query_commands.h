#pragma once

#include "cli/cli_context.h"

namespace zelbor::cli {

// Users' own queries: running a query file with its outputs, and the
// stored reports of the report menu with their constants and web pages.
void addQueryCommands(std::map<QString, Command>& table);

}  // namespace zelbor::cli
