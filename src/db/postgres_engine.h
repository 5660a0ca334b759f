#pragma once

#include "db/engine.h"
#include "db/pg_translate.h"
#include "db/server_address.h"

#include <QSet>

namespace zelbor::db {

// PostgreSQL: a company is a schema of the office's database, the program's
// tables another; the program's SQL is translated to the server's
// (pg_translate.h), writers of one company follow one another through an
// advisory lock.
class PostgresEngine final : public Engine
{
public:
    // The connection to the server, on the store's schemas.
    void open(Store& store, const ServerAddress& server) const;

    bool has(Feature feature) const override;
    QString name() const override { return QStringLiteral("PostgreSQL"); }
    QString versionQuery() const override { return QStringLiteral("SELECT current_setting('server_version')"); }
    // every name of the program in lower case, the case unquoted names fold to
    QString nativeName(const QString& name) const override { return name.toLower(); }
    QString temporarySchema() const override { return QStringLiteral("pg_temp"); }
    const Field* numberedField(const TableDescription& table) const override;

    QString listTables(const QString& schema) const override;
    QString listIndexes(const QString& schema, const QString& table) const override;
    QString listColumns(const QString& schema, const QString& table) const override;
    QStringList schemaVersion(const QStringList& schemas) const override;

    void createSchema(Store& store) const override;
    bool schemaExists(const Store& store, const QString& schema) const override;
    QSqlQuery exec(Store& store, const QString& sql, const QVariantList& params) const override;
    QSqlQuery query(const Store& store, const QString& sql, const QVariantList& params) const override;
    QSqlQuery execNamed(Store& store, const QString& sql, const QVariantMap& params) const override;
    // the driver loses a result read row by row when another statement
    // runs meanwhile, and the program reads one table while it writes
    // another: every result is read whole
    bool readsRowByRow() const override { return false; }
    [[noreturn]] void fail(const Store& store, const QSqlQuery& query, const QString& sql) const override;
    void beginTransaction(Store& store) const override;
    void gatherStatistics(Store& store, const QStringList& tables) const override;
    qint64 insert(Store& store, const QString& table, QString sql, const QVariantList& params) const override;
    QString listedTable(const QSqlQuery& row) const override;
    std::optional<TableDescription> columnLayout(const QString& table) const override;
    void rememberSpelling(const QString& table, const QString& column, const QString& spelled) const override;

    void backup(Store& store, const QString& temporary, int patienceMs) const override;
    void restore(Store& store, const QString& sourcePath, int patienceMs) const override;
    StatementAccess checkStatement(Store& store, const QString& sql, const StatementPolicy& policy) const override;

    // The program's statement as it is sent to the server, its values in it.
    QString translated(
        const Store& store, const QString& sql, const QVariantList& params, const QVariantMap& named = {}) const;
    // The same once for many rows: the parts between the values.
    QStringList translatedParts(const Store& store, const QString& sql) const;
    // Whether a table or field of that name is in the store's schemas.
    bool knowsName(const Store& store, const QString& name) const;

    // A failure the server reported by its SQLSTATE, as the clerk is told it.
    [[noreturn]] static void failOnServer(
        const Store& store, const QString& state, QString message, const QString& sql);
    // Rows in COPY's text form through "COPY t (...) FROM STDIN".
    static void copyRows(Store& store, const QString& copy, const QByteArray& rows);

protected:
    QString textType(const Field& field) const override;
    QString logicalType() const override;
    QString numberedKeyColumn() const override;
    QString caseInsensitive() const override { return QStringLiteral("nocase"); }
    QString indexName(const QString& schema, const TableDescription& table, const Index& index) const override;
    QString indexedTable(const QString& schema, const TableDescription& table) const override;
    QStringList extraColumns(const TableDescription& table, const Field* numbered) const override;
    QStringList afterCreate(const QString& schema, const QString& table, const Field* numberedKey) const override;
    QStringList afterAddColumn(const QString& target, const Field& field) const override;

private:
    // Every table and column name of the store's schemas, read once while
    // the schemas stay as they were (the store's version of them).
    struct Known {
        qint64 version = -2;
        pg::Names names;  // by lower case
        QSet<QString> logical;  // the yes/no fields' names
    };
    const Known& known(const Store& store) const;
    mutable Known m_known;
};

// The server's engine of a store (refused on another store: the callers
// are the server's own writers and checks).
const PostgresEngine& postgresEngine(const Store& store);

}  // namespace zelbor::db
