#pragma once

#include "db/engine.h"
#include "db/server_address.h"
#include "db/sql_dialect.h"
#include "db/table_description.h"

#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

namespace zelbor::db {

enum class Access { ReadWrite, ReadOnly };

// One open database connection: a company database with the program
// database attached (the connection DANE), or the program database alone.
// Every statement goes through exec(), which binds the values, turns empty
// texts into empty (NULL) values and raises Error on failure. What differs
// between SQLite and PostgreSQL is the engine's (engine.h), chosen when the
// store opens; the store keeps what both share.
class Store
{
public:
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // How long a statement waits for another connection's lock.
    static constexpr int kBusyTimeoutMs = 5000;

    static std::unique_ptr<Store> openCompany(
        const QString& companyDatabase, const QString& programDatabase, Access access);
    static std::unique_ptr<Store> openProgram(const QString& programDatabase, Access access);
    // PostgreSQL: the connection to `server` working on the company's
    // schema with the program schema beside it, or on the program schema
    // alone when `companySchema` is empty. `logFolder` keeps the log of
    // failures (the company's folder).
    static std::unique_ptr<Store> openServer(
        const ServerAddress& server, const QString& companySchema, Access access, const QString& logFolder);
    // Every schema of the server's database named with the address's
    // prefix, dropped with its tables (throwaway program directories of
    // the tests and benchmarks). Refused without a prefix.
    static void dropPrefixedSchemas(const ServerAddress& server);

    const Engine& engine() const { return *m_engine; }
    // PostgreSQL: whether a schema is in the database; creating the
    // connection's own (the program's with what the program's SQL needs
    // there). Files of SQLite are always there.
    bool schemaExists(const QString& schema) const;
    void createSchema();

    QSqlDatabase database() const;

    // Who works on the connection, as the history of changes records it
    // (audit_trail.h); `bulk` counts the operations on many rows running.
    struct AuditState {
        QByteArray firma;
        QByteArray user;
        int bulk = 0;
        bool watching = false;
        QStringList paused;  // tables whose recording is off while the bulk work runs
        QSet<QString> watched;  // the tables recorded now, in lower case
    };
    AuditState& auditState() { return m_audit; }
    bool isReadOnly() const { return m_access == Access::ReadOnly; }
    QString engineName() const;  // the database engine and its version, as the about box shows it
    bool hasCompany() const { return m_hasCompany; }
    const QString& databasePath() const { return m_path; }  // the database file

    // The schema a table of this location lives in on this connection.
    QString schemaFor(TableLocation location) const;
    QString schemaOf(const QString& table) const;  // where the table is found, company first

    // Presence and shape of tables. Names may be given as file names
    // ("KartaP.db"); letter case is ignored.
    bool tableExists(const QString& name) const;
    QStringList tables(TableLocation location = TableLocation::Company) const;
    QStringList columns(const QString& table) const;
    std::optional<QString> storedTableName(const QString& name) const;
    std::optional<QString> storedColumnName(const QString& table, const QString& field) const;

    // A table or field name that comes from data, checked against the real
    // tables and columns and quoted; Error when there is no such one.
    QString quotedTable(const QString& name) const;
    QString quotedColumn(const QString& table, const QString& field) const;

    QSqlQuery exec(const QString& sql, const QVariantList& params = {});
    // PostgreSQL: the statement as it is sent there (pg_translate.h).
    QString serverText(const QString& sql, const QVariantList& values = {}) const;
    // The same once for many rows: the parts between the values (pg::translateParts).
    QStringList serverParts(const QString& sql) const;
    // A table's or field's name as the engine holds it (PostgreSQL: in
    // lower case), for the statements written for it (execNative).
    QString nativeName(const QString& name) const;
    bool knowsName(const QString& name) const;  // a table or field of the store
    // A statement the dialect wrote for this store's engine, run as it
    // stands (definitions, the catalogue).
    QSqlQuery execNative(const QString& sql);
    QSqlQuery execNamed(const QString& sql, const QVariantMap& params);
    // After many rows went into tables at once (a company copied to the
    // server): the server gathers their statistics, which its planner reads
    // by (a table it takes for small is read many times slower). SQLite
    // plans these reads by its indexes alone: nothing is done there.
    void gatherStatistics(const QStringList& tables);
    QVariant scalar(const QString& sql, const QVariantList& params = {});

    // Rows in and out through the table's description: names are checked,
    // texts cut to their width, empty texts stored as empty values.
    qint64 insert(const QString& table, const QVariantMap& values);
    int update(
        const QString& table, const QVariantMap& values, const QString& where, const QVariantList& whereParams = {});

    // SQL written with table file names in it ("KartaP.db") made runnable.
    QString mapFileNames(const QString& sql) const;

    // Used by Transaction.
    int transactionDepth() const { return m_transactionDepth; }
    void setTransactionDepth(int depth);
    void beginTransaction();  // the outermost one, with the company's write lock

    // PostgreSQL's writers of many rows (bulk_insert.h) keep their rows
    // until enough have gathered; every other statement first sends what
    // they hold, so nothing reads past them.
    struct PendingRows {
        virtual ~PendingRows() = default;
        virtual void send() = 0;
        virtual QString table() const = 0;  // as the engine holds its name
    };
    void holdPending(PendingRows* rows) { m_pending.append(rows); }
    void releasePending(PendingRows* rows) { m_pending.removeAll(rows); }
    // The last rows of a writer gone: a statement, or with `copyRows` the
    // COPY statement and its rows in COPY's text form.
    void deferStatement(const QString& sql, const QByteArray& copyRows = {}) { m_deferred.append({sql, copyRows}); }
    void discardPending() { m_deferred.clear(); }  // the transaction they belonged to rolled back
    void sendPending();
    void sendPendingFor(const QString& statement);  // only the rows of the tables it names
    // PostgreSQL: rows in COPY's text form through "COPY t (...) FROM STDIN".
    void copyRows(const QString& copy, const QByteArray& rows);

private:
    friend class SqliteEngine;
    friend class PostgresEngine;

    Store(QString connectionName, Access access, bool hasCompany);
    QSqlQuery run(const QString& sql) const;
    QVariantMap normalised(const QString& table, const QVariantMap& values) const;
    QSqlQuery query(const QString& sql, const QVariantList& params = {}) const;
    QVariant queryValue(const QString& sql, const QVariantList& params = {}) const;
    // The server's row number of a dictionary kept by it: not one of the
    // table's fields, so never listed, copied or compared as one.
    static bool isServersRowNumber(const std::optional<TableDescription>& table, const QString& column);

    // Table and column names, read once while the schema stays as it was:
    // within a transaction nobody else can change it and our own changes
    // clear it; outside one the schema's version is compared first.
    struct NameCache {
        qint64 version = -1;
        bool checkedInTransaction = false;
        QHash<int, QStringList> tables;  // by location
        QHash<QString, QStringList> columns;  // by stored table name
    };
    const NameCache& names() const;
    void forgetNames() const;

    QString m_path;  // the database file, beside which the log is kept
    QString m_connectionName;
    Access m_access;
    bool m_hasCompany;
    int m_transactionDepth = 0;
    std::unique_ptr<Engine> m_engine;
    QString m_companySchema = QStringLiteral("main");
    QString m_programSchema = QString::fromLatin1(dialect::kProgramSchema);
    QList<PendingRows*> m_pending;
    struct Deferred {
        QString sql;
        QByteArray copyRows;
    };
    QList<Deferred> m_deferred;
    void sendDeferred();
    mutable NameCache m_names;
    AuditState m_audit;
};

// A store's failure with the engine's result code (SQLite's; the server's
// failures are told by the SQLite code that means the same): a write on a
// store open for reading refused, anything else as throwEngineError says.
[[noreturn]] void throwStoreError(const Store& store, int code, const QString& detail);

// The engine's failure with result code `code` as the clerk is told it:
// busy, a full disk, an I/O error or a damaged database each with its
// Polish message (the detail written to zelbor.log beside the database),
// anything else as a database error with the detail.
[[noreturn]] void throwEngineError(int code, const QString& detail, const QString& databasePath);

// The value a text takes in the store: empty text becomes an empty value.
QVariant storedValue(const QVariant& value);

// Values read back from the store.
QDate toDate(const QVariant& value);
bool isEmptyValue(const QVariant& value);

}  // namespace zelbor::db
