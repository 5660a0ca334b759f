#pragma once

#include <QString>

namespace zelbor::db {

class Store;

// A consistent copy of the store's own database (without the attached
// program database) into a new file, taken while other connections may be
// writing: the engine's online backup, which starts again when a writer
// changes a page it has copied. The file is complete or absent.
void backupDatabase(Store& store, const QString& targetPath);

// The store's own database replaced by the contents of a database file, in
// one step under the write lock: other connections see the old data or the
// new, never a mixture. Refused when the file is no intact database.
void restoreDatabase(Store& store, const QString& sourcePath);

// Empty when the file is an intact database; else the engine's report.
QString damageOf(const QString& databaseFile);

}  // namespace zelbor::db
