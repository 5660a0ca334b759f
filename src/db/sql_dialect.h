#pragma once

#include "db/table_description.h"

#include <QString>
#include <QStringList>

// Everything that differs between SQL stores lives here and in store.cpp:
// column types, autoincrement, index naming, schema listing, attaching the
// program database, transactions. The rest of the program writes plain SQL
// that SQLite and PostgreSQL both run.
namespace zelbor::db::dialect {

QString quoteIdentifier(const QString& name);

// The column type of a field ("VARCHAR(31)", "DOUBLE PRECISION", ...).
QString columnType(const Field& field);

// Index names are per table in the layouts but per database in the store:
// the store names an index "<table>.<index>".
QString storedIndexName(const QString& table, const QString& index);

// schema: "main" for the company database, "prog" for the attached
// program database.
QString createTable(const QString& schema, const TableDescription& table);
QString createIndex(const QString& schema, const TableDescription& table, const Index& index);
QString dropIndex(const QString& schema, const QString& storedName);
QString addColumn(const QString& schema, const QString& table, const Field& field);

// Queries over the store's catalogue.
QString listTables(const QString& schema);  // one column: name
QString listIndexes(const QString& schema);  // bound: table name; column: name
QString listColumns(const QString& schema, const QString& table);  // rows with a column "name"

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
QString engineName();
QString engineVersionQuery();
extern const char* const kPolishCollation;
// "Nazwisko, Imie, IDPrac" of the employee table (with an alias prefix such
// as "K."), surnames and first names in Polish order.
QString employeeNameOrder(const QString& prefix = QString());

QString attachProgramDatabase();  // bound: the database file (or URI)
QString beginTransaction();
QString commitTransaction();
QString rollbackTransaction();
QString savepoint(int depth);
QString releaseSavepoint(int depth);
QString rollbackToSavepoint(int depth);

extern const char* const kProgramSchema;

}  // namespace zelbor::db::dialect
