#pragma once

#include "cli/cli_context.h"

namespace zelbor::cli {

// Document templates filled for an employee.
void addDocumentCommands(std::map<QString, Command>& table);

}  // namespace zelbor::cli
