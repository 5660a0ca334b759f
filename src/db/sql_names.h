#pragma once

#include <QString>
#include <QStringList>

namespace zelbor::db {

// SQL of the program and of users may name a table by its file name:
// "KartaP.db" in double quotes, or KartaP.db written bare. Both become the
// table name. A quoted name loses its ".db"/".dbf" ending whatever follows;
// a bare one only when it names one of the known tables (so that an alias
// called "db" keeps working). Texts in single quotes and comments are left
// alone.
QString mapTableFileNames(const QString& sql, const QStringList& knownTables);

// `name` as `sql` spells it (first whole-word match, any letter case), or
// `name` itself when the statement does not hold it: the server gives
// unquoted names in lower case, the clerk is told the name as written.
QString spelledAsIn(const QString& sql, const QString& name);

}  // namespace zelbor::db
