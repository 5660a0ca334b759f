#pragma once

#include <QSqlDatabase>
#include <QString>

struct sqlite3;

namespace zelbor::db {

// The SQLite connection under a Qt connection, or null when the connection
// is not SQLite. Only the store's own files in db/ use it.
sqlite3* sqliteHandle(const QSqlDatabase& database);

// The same, or Error `needed` when the connection is not SQLite.
sqlite3* requireSqliteHandle(const QSqlDatabase& database, const QString& needed);

}  // namespace zelbor::db
