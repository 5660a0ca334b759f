#include "db/online_backup.h"

#include "common/error.h"
#include "db/audit_trail.h"
#include "db/native_handle.h"
#include "db/sql_dialect.h"
#include "db/store.h"
#include "db/store_copy.h"
#include "db/transaction.h"

#include <QFile>
#include <QScopeGuard>
#include <QSqlQuery>

#include <algorithm>
#include <functional>

#include <sqlite3.h>

namespace zelbor::db {

namespace {

// An engine connection of our own to a file, closed on leaving.
class FileConnection
{
public:
    FileConnection(const QString& path, int flags)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, flags, nullptr) != SQLITE_OK) {
            const QString why = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString();
            sqlite3_close(m_db);
            throw Error(QStringLiteral("Nie można otworzyć pliku bazy %1: %2").arg(path, why));
        }
        sqlite3_busy_timeout(m_db, 5000);
    }
    ~FileConnection() { sqlite3_close(m_db); }
    FileConnection(const FileConnection&) = delete;
    FileConnection& operator=(const FileConnection&) = delete;
    sqlite3* get() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
};

// A read transaction on a connection of the store: the read lock taken as
// any read takes it (waiting for a writer to finish) and held, so that the
// copy is one state of the database and no writer slips in between its
// pages. A write transaction would make the copy wait for itself.
class ReadSnapshot
{
public:
    explicit ReadSnapshot(sqlite3* db) : m_db(db)
    {
        if (!sqlite3_get_autocommit(m_db))
            throw Error(QStringLiteral("Kopii bazy nie można wykonać w trakcie zapisu danych."));
        if (sqlite3_exec(m_db, "BEGIN DEFERRED; SELECT COUNT(*) FROM sqlite_master;", nullptr, nullptr, nullptr)
            != SQLITE_OK) {
            const QString why = QString::fromUtf8(sqlite3_errmsg(m_db));
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw Error(QStringLiteral("Kopia bazy danych nie powiodła się: %1").arg(why));
        }
    }
    ~ReadSnapshot() { sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr); }
    ReadSnapshot(const ReadSnapshot&) = delete;
    ReadSnapshot& operator=(const ReadSnapshot&) = delete;

private:
    sqlite3* m_db;
};

// Copies "main" of one connection into "main" of the other, all pages in
// one step, retried for a while when the other side is busy.
void copyPages(sqlite3* from, sqlite3* to, const QString& what, int patienceMs)
{
    constexpr int kPauseMs = 50;
    const int tries = std::max(1, patienceMs / kPauseMs);
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup)
        throw Error(QStringLiteral("%1: %2").arg(what, QString::fromUtf8(sqlite3_errmsg(to))));
    int rc = SQLITE_OK;
    for (int done = 0; done < tries; ++done) {
        rc = sqlite3_backup_step(backup, -1);
        if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED && rc != SQLITE_OK)
            break;
        sqlite3_sleep(kPauseMs);
    }
    const int finished = sqlite3_backup_finish(backup);
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
        throw Error(QStringLiteral("%1: dane firmy są właśnie zapisywane lub czytane przez innego użytkownika. Proszę "
                                   "spróbować ponownie za chwilę.")
                        .arg(what),
            Error::Kind::Refused);
    }
    if (rc != SQLITE_DONE || finished != SQLITE_OK)
        throw Error(
            QStringLiteral("%1: %2").arg(what, QString::fromUtf8(sqlite3_errstr(rc != SQLITE_DONE ? rc : finished))));
}

}  // namespace

// PostgreSQL: a copy is the company's tables written into a database
// file of SQLite, read in one snapshot of the server (REPEATABLE READ):
// the same kind of file as the copies of SQLite, restorable on either store.
void backupFromServer(Store& store, const QString& temporary)
{
    if (store.transactionDepth() > 0)
        throw Error(QStringLiteral("Kopii bazy nie można wykonać w trakcie zapisu danych."));
    store.execNative(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"));
    store.setTransactionDepth(1);
    const auto end = qScopeGuard([&] {
        store.setTransactionDepth(0);
        QSqlQuery(store.database()).exec(QStringLiteral("ROLLBACK"));
    });
    auto file = Store::openProgram(temporary, Access::ReadWrite);
    Transaction tx(*file);
    copyCompanyTables(store, *file);
    tx.commit();
}

// PostgreSQL: the company's tables replaced by those of the copy in one
// transaction holding the company's write lock.
void restoreOnServer(Store& store, const QString& sourcePath)
{
    auto file = Store::openProgram(sourcePath, Access::ReadOnly);
    Transaction tx(store);
    BulkChange quiet(store, QStringLiteral("Odtworzenie"));  // the restore is recorded once, by the caller
    for (const QString& table : store.tables(TableLocation::Company))
        store.execNative(QStringLiteral("DROP TABLE %1.%2 CASCADE")
                             .arg(dialect::quoteIdentifier(store.schemaFor(TableLocation::Company)),
                                 store.nativeName(store.quotedTable(table))));
    copyCompanyTables(*file, store);
    tx.commit();
}

namespace {

// The copy made under a temporary name and given the target's name only
// once it is complete.
void writeThroughTemporary(const QString& targetPath, const std::function<void(const QString&)>& fill)
{
    const QString temporary = targetPath + QStringLiteral(".part");
    QFile::remove(temporary);
    try {
        fill(temporary);
        QFile::remove(targetPath);
        if (!QFile::rename(temporary, targetPath))
            throw Error(QStringLiteral("Nie można zapisać kopii bazy %1.").arg(targetPath));
    } catch (...) {
        QFile::remove(temporary);
        throw;
    }
}

}  // namespace

void sqliteBackup(Store& store, const QString& temporary, int patienceMs)
{
    sqlite3* source = requireSqliteHandle(store.database(), QStringLiteral("Kopia bazy wymaga bazy SQLite."));
    const ReadSnapshot reading(source);
    FileConnection target(temporary, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    copyPages(source, target.get(), QStringLiteral("Kopia bazy danych nie powiodła się"), patienceMs);
}

void backupDatabase(Store& store, const QString& targetPath, int patienceMs)
{
    writeThroughTemporary(
        targetPath, [&](const QString& temporary) { store.engine().backup(store, temporary, patienceMs); });
}

QString damageOf(const QString& databaseFile)
{
    if (!QFile::exists(databaseFile))
        return QStringLiteral("brak pliku");
    try {
        FileConnection db(databaseFile, SQLITE_OPEN_READONLY);
        sqlite3_stmt* check = nullptr;
        if (sqlite3_prepare_v2(db.get(), "PRAGMA integrity_check", -1, &check, nullptr) != SQLITE_OK)
            return QString::fromUtf8(sqlite3_errmsg(db.get()));
        QString report;
        while (sqlite3_step(check) == SQLITE_ROW)
            report += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)));
        const int rc = sqlite3_finalize(check);
        if (rc != SQLITE_OK)
            return QString::fromUtf8(sqlite3_errstr(rc));
        return report == QLatin1String("ok") ? QString() : report;
    } catch (const Error& e) {
        return e.message();
    }
}

void restoreDatabase(Store& store, const QString& sourcePath, int patienceMs)
{
    const QString damage = damageOf(sourcePath);
    if (!damage.isEmpty())
        throw Error(QStringLiteral("Plik kopii jest uszkodzony: %1").arg(damage));
    store.engine().restore(store, sourcePath, patienceMs);
}

void sqliteRestore(Store& store, const QString& sourcePath, int patienceMs)
{
    sqlite3* target = requireSqliteHandle(store.database(), QStringLiteral("Odtworzenie bazy wymaga bazy SQLite."));
    const FileConnection source(sourcePath, SQLITE_OPEN_READONLY);
    // the waiting is copyPages' own, step by step, so that the patience holds
    sqlite3_busy_timeout(target, 0);
    const auto waitAgain = qScopeGuard([target] { sqlite3_busy_timeout(target, Store::kBusyTimeoutMs); });
    copyPages(source.get(), target, QStringLiteral("Odtworzenie bazy danych nie powiodło się"), patienceMs);
}

}  // namespace zelbor::db
