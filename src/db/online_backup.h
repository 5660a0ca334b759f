#pragma once

#include <QString>

namespace zelbor::db {

class Store;

// How long a copy or a restore waits for other connections' work before
// it gives up with a message.
inline constexpr int kBackupPatienceMs = 10000;

// A consistent copy of the store's own database (without the attached
// program database) into a new file, taken while other connections may be
// writing: the engine's online backup under a read transaction, so the
// copy is one state of the database. The file is complete or absent.
void backupDatabase(Store& store, const QString& targetPath, int patienceMs = kBackupPatienceMs);

// The store's own database replaced by the contents of a database file, in
// one step under the write lock: other connections see the old data or the
// new, never a mixture. Refused when the file is no intact database, or
// when other connections keep it busy for longer than `patienceMs`.
void restoreDatabase(Store& store, const QString& sourcePath, int patienceMs = kBackupPatienceMs);

// Empty when the file is an intact database; else the engine's report.
QString damageOf(const QString& databaseFile);

// The engines' own ways (engine.h chooses): SQLite copies the pages of the
// file, the server writes its tables into a file of SQLite.
void sqliteBackup(Store& store, const QString& temporary, int patienceMs);
void sqliteRestore(Store& store, const QString& sourcePath, int patienceMs);
void backupFromServer(Store& store, const QString& temporary);
void restoreOnServer(Store& store, const QString& sourcePath);

}  // namespace zelbor::db
