/*
 * Declares the SQLite engine. The company connection is a file opened by open, and attachProgram
 * must follow it to register the collation and attach the program database. Most overrides are
 * inline constants: names passed through unchanged, no schema creation, no statistics, no column
 * layout or spelling memory, and no extra columns or statements when tables are made.
 */
#pragma once

#include "db/engine.h"

namespace zelbor::db {

// SQLite: a company is a file with the program database attached as
// "prog"; one clerk at a time writes (BEGIN IMMEDIATE, the busy timeout).
class SqliteEngine final : public Engine
{
public:
    // The connection to the database file (read-only through its URI).
    void open(Store& store, const QString& path) const;
    // The Polish collation and the page cache of a company's connection,
    // then the program database attached.
    void attachProgram(Store& store, const QString& programDatabase) const;

    // Only UserDefinitions and MergesPlainViews are reported.
    bool has(Feature feature) const override;
    QString name() const override { return QStringLiteral("SQLite"); }
    QString versionQuery() const override { return QStringLiteral("SELECT sqlite_version()"); }
    // Names are used exactly as given.
    QString nativeName(const QString& name) const override { return name; }
    QString temporarySchema() const override { return QStringLiteral("temp"); }

    QString listTables(const QString& schema) const override;
    QString listIndexes(const QString& schema, const QString& table) const override;
    QString listColumns(const QString& schema, const QString& table) const override;
    QStringList schemaVersion(const QStringList& schemas) const override;

    void createSchema(Store&) const override { }  // a file is its own schema
    // Always true, as every schema the engine uses already exists.
    bool schemaExists(const Store&, const QString&) const override { return true; }
    QSqlQuery exec(Store& store, const QString& sql, const QVariantList& params) const override;
    QSqlQuery query(const Store& store, const QString& sql, const QVariantList& params) const override;
    QSqlQuery execNamed(Store& store, const QString& sql, const QVariantMap& params) const override;
    bool readsRowByRow() const override { return true; }
    // Always throws.
    [[noreturn]] void fail(const Store& store, const QSqlQuery& query, const QString& sql) const override;
    void beginTransaction(Store& store) const override;
    // Does nothing: the planner uses the indexes alone.
    void gatherStatistics(Store&, const QStringList&) const override { }  // planned by the indexes alone
    qint64 insert(Store& store, const QString& table, QString sql, const QVariantList& params) const override;
    QString listedTable(const QSqlQuery& row) const override { return row.value(0).toString(); }
    // Gives no layout, so callers must read the catalog through listColumns instead.
    std::optional<TableDescription> columnLayout(const QString&) const override { return std::nullopt; }
    void rememberSpelling(const QString&, const QString&, const QString&) const override { }

    void backup(Store& store, const QString& temporary, int patienceMs) const override;
    void restore(Store& store, const QString& sourcePath, int patienceMs) const override;
    StatementAccess checkStatement(Store& store, const QString& sql, const StatementPolicy& policy) const override;

protected:
    QString textType(const Field& field) const override;
    QString logicalType() const override { return QStringLiteral("BOOLEAN"); }
    // AUTOINCREMENT keeps SQLite from reusing the ids of deleted rows, and it keeps its counter in
    // sqlite_sequence.
    QString numberedKeyColumn() const override { return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"); }
    // NOCASE folds only ASCII letters, so Ł and ł still compare as different.
    QString caseInsensitive() const override { return QStringLiteral("NOCASE"); }
    QString indexName(const QString& schema, const TableDescription& table, const Index& index) const override;
    QString indexedTable(const QString& schema, const TableDescription& table) const override;
    // Empty: tables need no extra columns and no statements after they are created or a column is
    // added.
    QStringList extraColumns(const TableDescription&, const Field*) const override { return {}; }
    QStringList afterCreate(const QString&, const QString&, const Field*) const override { return {}; }
    QStringList afterAddColumn(const QString&, const Field&) const override { return {}; }
};

}  // namespace zelbor::db
