#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

struct sqlite3;
struct pg_conn;

namespace zelbor::db {

// The SQLite connection under a Qt connection, or null when the connection
// is not SQLite. Only the store's own files in db/ use it.
sqlite3* sqliteHandle(const QSqlDatabase& database);

// The same, or Error `needed` when the connection is not SQLite.
sqlite3* requireSqliteHandle(const QSqlDatabase& database, const QString& needed);

// The PostgreSQL connection under a Qt connection, or null.
pg_conn* postgresHandle(const QSqlDatabase& database);

// PostgreSQL: the table a result column was read from (empty for a
// computed one), by the tables the stores of this process have listed.
QString postgresSourceTable(const QSqlQuery& query, int column);
void rememberPostgresTable(quint32 oid, const QString& name);
// A field added to a table after its layout, by its spelling.
void rememberPostgresSpelling(const QString& table, const QString& field, const QString& spelled);
QString postgresSpelling(const QString& table, const QString& field);  // empty when not known

}  // namespace zelbor::db
