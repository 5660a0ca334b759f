#pragma once

#include "db/table_description.h"

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

namespace zelbor::db {

class Store;
struct StatementAccess;
struct StatementPolicy;

// What differs between the two stores: SQLite files (SqliteEngine, one
// clerk, the default) and the schemas of a PostgreSQL database
// (PostgresEngine, an office sharing its companies). A store chooses its
// engine once, when it opens, and asks it for everything that is not the
// same on both; nothing else in the program asks which engine it is. A
// third engine is a third class.
class Engine
{
public:
    virtual ~Engine() = default;

    // What an operation over the store may count on, as a driver's
    // features are asked for (QSqlDriver::hasFeature).
    enum class Feature {
        // the history's triggers stay with the tables on the server and read
        // who works from the connection's settings; otherwise each
        // connection makes its own temporary ones
        ServerTriggers,
        // many rows are gathered and sent in batches (COPY); otherwise one
        // prepared statement runs per row
        BatchedRows,
        // a connection open only for reading refuses every transaction that
        // writes, temporary views included
        ReadOnlyEverywhere,
        // a user's statement may define tables and views in the company
        UserDefinitions,
        // a plain view is merged into the statement that reads it
        MergesPlainViews,
        // work of one company is kept to one clerk by the server's session
        // locks; otherwise by lock files beside the database
        AdvisoryLocks,
        // a restore replaces the tables in the transaction of the operation;
        // otherwise the file is replaced page by page in a step of its own
        TransactionalRestore,
    };
    virtual bool has(Feature feature) const = 0;

    // The engine's name, and the query that gives its version.
    virtual QString name() const = 0;
    virtual QString versionQuery() const = 0;
    // A table's or field's name as the engine holds it.
    virtual QString nativeName(const QString& name) const = 0;
    // The schema of the connection's temporary tables and views.
    virtual QString temporarySchema() const = 0;

    // Definitions of tables, written for the engine and run as they stand
    // (Store::execNative). schema: where the table lives.
    QString columnType(const Field& field) const;
    // The field the store numbers itself when a row leaves it empty, or null.
    virtual const Field* numberedField(const TableDescription& table) const;
    QStringList createTable(const QString& schema, const TableDescription& table) const;
    QString createIndex(const QString& schema, const TableDescription& table, const Index& index) const;
    QStringList addColumn(const QString& schema, const QString& table, const Field& field) const;

    // Queries over the engine's catalogue, run as they stand.
    virtual QString listTables(const QString& schema) const = 0;  // columns: name (and the engine's id)
    virtual QString listIndexes(const QString& schema, const QString& table) const = 0;  // one column: name
    // rows with a column "name" (and "spelled", a field added later's spelling)
    virtual QString listColumns(const QString& schema, const QString& table) const = 0;
    // numbers that change whenever a table, index or column of the schemas changes
    virtual QStringList schemaVersion(const QStringList& schemas) const = 0;

    // The connection's work, for the store (engines see its inside).
    virtual void createSchema(Store& store) const = 0;
    virtual bool schemaExists(const Store& store, const QString& schema) const = 0;
    virtual QSqlQuery exec(Store& store, const QString& sql, const QVariantList& params) const = 0;
    virtual QSqlQuery query(const Store& store, const QString& sql, const QVariantList& params) const = 0;
    virtual QSqlQuery execNamed(Store& store, const QString& sql, const QVariantMap& params) const = 0;
    // whether a result is read row by row from the connection
    virtual bool readsRowByRow() const = 0;
    [[noreturn]] virtual void fail(const Store& store, const QSqlQuery& query, const QString& sql) const = 0;
    virtual void beginTransaction(Store& store) const = 0;
    virtual void gatherStatistics(Store& store, const QStringList& tables) const = 0;
    // An insert's statement run; the number the store gave the row, where
    // the table numbers its rows.
    virtual qint64 insert(Store& store, const QString& table, QString sql, const QVariantList& params) const = 0;
    // A table's name as the catalogue lists it (row of listTables), in the
    // layouts' spelling.
    virtual QString listedTable(const QSqlQuery& row) const = 0;
    // The layout a table's listed columns are read by (their spelling).
    virtual std::optional<TableDescription> columnLayout(const QString& table) const = 0;
    virtual void rememberSpelling(const QString& table, const QString& column, const QString& spelled) const = 0;

    // Whole databases and the users' statements.
    virtual void backup(Store& store, const QString& temporary, int patienceMs) const = 0;
    virtual void restore(Store& store, const QString& sourcePath, int patienceMs) const = 0;
    virtual StatementAccess checkStatement(Store& store, const QString& sql, const StatementPolicy& policy) const = 0;

protected:
    // The hooks of the definitions the engines share.
    virtual QString textType(const Field& field) const = 0;
    virtual QString logicalType() const = 0;
    virtual QString numberedKeyColumn() const = 0;  // the type of a numbered key
    virtual QString caseInsensitive() const = 0;  // the collation of a case-insensitive index
    virtual QString indexName(const QString& schema, const TableDescription& table, const Index& index) const = 0;
    virtual QString indexedTable(const QString& schema, const TableDescription& table) const = 0;
    // what a table needs beside its columns: its own row number, the
    // triggers that keep its numbers
    virtual QStringList extraColumns(const TableDescription& table, const Field* numbered) const = 0;
    virtual QStringList afterCreate(const QString& schema, const QString& table, const Field* numberedKey) const = 0;
    // statements after ADD COLUMN (the field's spelling where it is kept)
    virtual QStringList afterAddColumn(const QString& target, const Field& field) const = 0;
};

}  // namespace zelbor::db
