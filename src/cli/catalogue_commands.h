#pragma once

#include "cli/cli_context.h"

namespace zelbor::cli {

// components, zus-sets, tax-types, lists, users and params: list, show,
// set, new and delete through the same core operations, checks, rights and
// questions as the catalogue windows.
void addCatalogueCommands(std::map<QString, Command>& table);

}  // namespace zelbor::cli
