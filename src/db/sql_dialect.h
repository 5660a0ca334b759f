#pragma once

#include "db/table_description.h"

#include <QString>
#include <QStringList>

// Everything that differs between SQL stores lives here and in store.cpp:
// column types, autoincrement, index naming, schema listing, attaching the
// program database, transactions. The rest of the program writes plain SQL
// that SQLite and PostgreSQL both run.
namespace zelbor::db::dialect {

// The two stores: SQLite files (one clerk, the default) and schemas of a
// PostgreSQL database (an office sharing its companies).
enum class Engine { Sqlite, Postgres };

QString quoteIdentifier(const QString& name);

// The column type of a field ("VARCHAR(31)", "DOUBLE PRECISION", ...).
QString columnType(Engine engine, const Field& field);

// Index names are per table in the layouts but per database in the store:
// the store names an index "<table>.<index>".
QString storedIndexName(const QString& table, const QString& index);

// The field the store numbers itself when a row leaves it empty (the
// autoincrement field; SQLite's lone whole-number key too), or null.
const Field* numberedField(Engine engine, const TableDescription& table);

// schema: where the table lives (Store::schemaFor). The statements are
// written for the engine and run as they stand (Store::execNative).
QStringList createTable(Engine engine, const QString& schema, const TableDescription& table);
QString createIndex(Engine engine, const QString& schema, const TableDescription& table, const Index& index);
QString dropIndex(const QString& schema, const QString& storedName);
QStringList addColumn(Engine engine, const QString& schema, const QString& table, const Field& field);

// Queries over the store's catalogue, run as they stand.
QString listTables(Engine engine, const QString& schema);  // columns: name (PostgreSQL: and oid)
QString listIndexes(Engine engine, const QString& schema, const QString& table);  // one column: name
// rows with a column "name" (PostgreSQL: and "spelled", a field added later's spelling)
QString listColumns(Engine engine, const QString& schema, const QString& table);
// PostgreSQL: every column of the schemas' tables in one list: table,
// name, spelled (as listColumns), ordered by table and position.
QString listAllColumns(const QStringList& schemas);
// Numbers that change whenever a table, index or column is added or
// dropped in one of the schemas.
QStringList schemaVersion(Engine engine, const QStringList& schemas);

// A name column ordered the Polish way (Ł after L, Ś after S, Ż last):
// the collation every connection registers.
QString polishOrder(const QString& column);

// The days from date `from` to date `to`, counting both (an expression).
QString daysCountingBoth(const QString& from, const QString& to);

// The hidden row identifier of a table without a key of its own, and the
// select-list item that reads it under that name.
QString rowIdentifier();
QString selectRowIdentifier();

// The engine's name and the query that gives its version.
QString engineName(Engine engine);
QString engineVersionQuery(Engine engine);
extern const char* const kPolishCollation;
// "Nazwisko, Imie, IDPrac" of the employee table (with an alias prefix such
// as "K."), surnames and first names in Polish order.
QString employeeNameOrder(const QString& prefix = QString());

QString attachProgramDatabase();  // bound: the database file (or URI)
QString beginTransaction(Engine engine);
QString commitTransaction();
QString rollbackTransaction();
QString savepoint(int depth);
QString releaseSavepoint(int depth);
QString rollbackToSavepoint(int depth);

extern const char* const kProgramSchema;

// PostgreSQL: what a program schema holds besides its tables so that the
// program's SQL runs there as on SQLite - the Polish and the
// case-insensitive collations and the few SQLite functions the program
// uses (julianday, strftime, round of a double, substr of a date).
QStringList postgresSupport(const QString& programSchema);
// The number of the company's advisory lock: every write transaction
// holds it, so writers of one company follow one another as on SQLite.
QString postgresWriteLock(const QString& schema);

}  // namespace zelbor::db::dialect
