#include "db/sqlite_engine.h"

#include "common/error.h"
#include "db/native_handle.h"
#include "db/online_backup.h"
#include "db/sql_dialect.h"
#include "db/statement_check.h"
#include "db/store.h"

#include <QCollator>
#include <QLocale>
#include <QSqlError>
#include <QUrl>

#include <sqlite3.h>

namespace zelbor::db {

using dialect::quoteIdentifier;

namespace {

QString readOnlyUri(const QString& path)
{
    // This works only because open always passes QSQLITE_OPEN_URI. The file URI is
    // percent-encoded, so spaces or special characters in the path do not break the ?mode=ro
    // query.
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=ro");
}

// Names compared as a Polish reader orders them.
int comparePolish(void*, int leftLength, const void* left, int rightLength, const void* right)
{
    // The collator is built once, on first use. Comparing case-insensitively puts "łódź" and
    // "Łódź" together.
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Polish, QLocale::Poland));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    // The collation is registered as SQLITE_UTF8, so both sides arrive as UTF-8 bytes with byte
    // lengths rather than character counts.
    return collator.compare(QString::fromUtf8(static_cast<const char*>(left), leftLength),
        QString::fromUtf8(static_cast<const char*>(right), rightLength));
}

}  // namespace

void SqliteEngine::open(Store& store, const QString& path) const
{
    store.m_path = path;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), store.m_connectionName);
    // The busy timeout makes a writer wait for another clerk's lock for up to
    // Store::kBusyTimeoutMs instead of failing at once.
    QString options = QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(Store::kBusyTimeoutMs);
    if (store.isReadOnly()) {
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
        db.setDatabaseName(readOnlyUri(path));
    } else {
        db.setDatabaseName(path);
    }
    db.setConnectOptions(options);
    if (!db.open())
        throw Error(QStringLiteral("Nie można otworzyć bazy danych %1: %2").arg(path, db.lastError().text()));
}

void SqliteEngine::attachProgram(Store& store, const QString& programDatabase) const
{
    // The collation must be registered before any statement that uses COLLATE PL is run on this
    // connection.
    if (sqlite3* db = sqliteHandle(store.database()))
        sqlite3_create_collation_v2(db, dialect::kPolishCollation, SQLITE_UTF8, nullptr, comparePolish, nullptr);
    // A larger page cache keeps bulk work (thousands of entries and their
    // indexes) in memory; at most 32 MiB per connection, taken as used.
    store.exec(QStringLiteral("PRAGMA cache_size = -32768"));
    // The file path is bound as a parameter rather than spliced into the SQL. A read-only store
    // attaches the program database read-only too, through its URI.
    store.exec(QStringLiteral("ATTACH DATABASE ? AS %1").arg(QString::fromLatin1(dialect::kProgramSchema)),
        {store.isReadOnly() ? readOnlyUri(programDatabase) : programDatabase});
}

bool SqliteEngine::has(Feature feature) const
{
    switch (feature) {
    case Feature::UserDefinitions:
    // Only these two features are supported. The last return also covers a value outside the
    // enumeration.
    case Feature::MergesPlainViews: return true;
    case Feature::ServerTriggers:
    case Feature::BatchedRows:
    case Feature::ReadOnlyEverywhere:
    case Feature::AdvisoryLocks:
    case Feature::TransactionalRestore: return false;
    }
    return false;
}

QString SqliteEngine::listTables(const QString& schema) const
{
    // The underscore is escaped because _ is a LIKE wildcard: sqlite_sequence is left out, while a
    // user table named sqliteX is still listed.
    return QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table' "
                          "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name COLLATE NOCASE")
        .arg(quoteIdentifier(schema));
}

QString SqliteEngine::listIndexes(const QString& schema, const QString& table) const
{
    // Indexes the store makes itself for keys are left alone.
    return QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'index' "
                          "AND tbl_name = %2 COLLATE NOCASE AND sql IS NOT NULL ORDER BY name")
        .arg(quoteIdentifier(schema), dialect::textLiteral(table));
}

QString SqliteEngine::listColumns(const QString& schema, const QString& table) const
{
    return QStringLiteral("PRAGMA %1.table_info(%2)").arg(quoteIdentifier(schema), quoteIdentifier(table));
}

QStringList SqliteEngine::schemaVersion(const QStringList& schemas) const
{
    QStringList statements;
    for (const auto& s : schemas)
        statements << QStringLiteral("PRAGMA %1.schema_version").arg(quoteIdentifier(s));
    return statements;
}

QSqlQuery SqliteEngine::exec(Store& store, const QString& sql, const QVariantList& params) const
{
    // The store's pending work is sent first, so this statement runs after it.
    store.sendPending();
    return query(store, sql, params);
}

QSqlQuery SqliteEngine::query(const Store& store, const QString& sql, const QVariantList& params) const
{
    QSqlQuery q(store.database());
    q.setForwardOnly(true);
    // Cached names are forgotten before the statement is even prepared, so they are dropped even
    // when the schema change fails.
    if (dialect::changesSchema(sql))
        store.forgetNames();
    if (!q.prepare(sql))
        fail(store, q, sql);
    // Parameters are bound in list order to the ? placeholders, each converted by storedValue.
    for (const auto& p : params)
        q.addBindValue(storedValue(p));
    if (!q.exec())
        fail(store, q, sql);
    return q;
}

QSqlQuery SqliteEngine::execNamed(Store& store, const QString& sql, const QVariantMap& params) const
{
    QSqlQuery q(store.database());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        fail(store, q, sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.bindValue(QLatin1Char(':') + it.key(), storedValue(it.value()));
    if (!q.exec())
        fail(store, q, sql);
    return q;
}

void SqliteEngine::fail(const Store& store, const QSqlQuery& query, const QString& sql) const
{
    const QSqlError error = query.lastError();
    bool ok = false;
    // The driver reports SQLite's extended code, and masking with 0xff keeps the primary one: 517
    // gives 5, SQLITE_BUSY. A code that is not a number becomes SQLITE_ERROR. The message carries
    // at most 300 characters of the statement, with its whitespace collapsed.
    const int code = error.nativeErrorCode().toInt(&ok);
    throwStoreError(
        store, ok ? (code & 0xff) : SQLITE_ERROR, error.text() + QStringLiteral("\n") + sql.simplified().left(300));
}

void SqliteEngine::beginTransaction(Store& store) const
{
    // the write lock at once, so that two clerks cannot both start a
    // change and then fail halfway
    store.run(QStringLiteral("BEGIN IMMEDIATE"));
}

qint64 SqliteEngine::insert(Store& store, const QString&, QString sql, const QVariantList& params) const
{
    // The table argument is not needed here; the new row's id is the one the driver reports after
    // the insert.
    return store.exec(sql, params).lastInsertId().toLongLong();
}

void SqliteEngine::backup(Store& store, const QString& temporary, int patienceMs) const
{
    sqliteBackup(store, temporary, patienceMs);
}

void SqliteEngine::restore(Store& store, const QString& sourcePath, int patienceMs) const
{
    sqliteRestore(store, sourcePath, patienceMs);
}

StatementAccess SqliteEngine::checkStatement(Store& store, const QString& sql, const StatementPolicy& policy) const
{
    return checkCompiled(store, sql, policy);
}

QString SqliteEngine::textType(const Field& field) const
{
    // the width is a note: the table layer cuts what the program composes
    return QStringLiteral("VARCHAR(%1)").arg(field.size);
}

QString SqliteEngine::indexName(const QString& schema, const TableDescription& table, const Index& index) const
{
    // With table KartaP and index Nazw in schema main, this gives "main"."KartaP.Nazw".
    return dialect::qualified(schema, dialect::storedIndexName(table.name, index.name));
}

QString SqliteEngine::indexedTable(const QString&, const TableDescription& table) const
{
    // Left unqualified because SQLite takes the schema from the index name and requires the table
    // to be in that same schema.
    return quoteIdentifier(table.name);
}

}  // namespace zelbor::db
