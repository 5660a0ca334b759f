#pragma once

#include "db/table_description.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// The SQL both stores run alike and the helpers the engines write their
// own statements with (engine.h holds what differs between them). The rest
// of the program writes plain SQL that SQLite and PostgreSQL both run.
namespace zelbor::db::dialect {

QString quoteIdentifier(const QString& name);
QString qualified(const QString& schema, const QString& name);  // "schema"."name"
QString textLiteral(const QString& value);  // 'text' with its quotes doubled
QString sqlLiteral(const QVariant& value);  // a default value of a definition
// Whether a statement changes the schema (CREATE, ALTER, DROP, ATTACH, DETACH).
bool changesSchema(const QString& sql);

// Index names are per table in the layouts but per database in the store:
// the store names an index "<table>.<index>".
QString storedIndexName(const QString& table, const QString& index);

QString dropIndex(const QString& schema, const QString& storedName);

// A name column ordered the Polish way (Ł after L, Ś after S, Ż last):
// the collation every connection registers.
QString polishOrder(const QString& column);

// The days from date `from` to date `to`, counting both (an expression).
QString daysCountingBoth(const QString& from, const QString& to);

// The hidden row identifier of a table without a key of its own, and the
// select-list item that reads it under that name.
QString rowIdentifier();
QString selectRowIdentifier();

extern const char* const kPolishCollation;
// "Nazwisko, Imie, IDPrac" of the employee table (with an alias prefix such
// as "K."), surnames and first names in Polish order.
QString employeeNameOrder(const QString& prefix = QString());

QString commitTransaction();
QString rollbackTransaction();
QString savepoint(int depth);
QString releaseSavepoint(int depth);
QString rollbackToSavepoint(int depth);

extern const char* const kProgramSchema;

}  // namespace zelbor::db::dialect
