#pragma once

#include "cli/cli_context.h"

namespace zelbor::cli {

// The store the companies live in (SQLite files or a PostgreSQL database)
// and the copying of companies between the two.
void addStoreCommands(std::map<QString, Command>& table);

// Commands that choose or copy between stores open no company themselves.
bool worksOnStores(const QString& command);

}  // namespace zelbor::cli
