#pragma once

#include <QList>
#include <QSqlQuery>
#include <QVariantMap>

namespace zelbor::db {

// The query's current row as a field name -> value map.
QVariantMap rowOf(const QSqlQuery& query);

// The names of the result's columns as the program spells them: PostgreSQL
// gives the fields of tables in lower case, so they are spelled by their
// table's layout there; anything else keeps the name the statement gave it.
QStringList resultNames(const QSqlQuery& query);

// Rows of a query as field name -> value maps.
QList<QVariantMap> rowsOf(QSqlQuery query);

// A field of a row by name, letter case ignored; an invalid value when the
// row has no such field.
QVariant field(const QVariantMap& row, const QString& name);

// A number of a row as sums and computations read it: an empty value
// counts as 0 (it stays empty in the store).
double number(const QVariant& value);
double number(const QVariantMap& row, const QString& name);

// The spelling in `fields` of `name` (letter case ignored), or an empty
// string when `fields` do not hold it.
QString matchingField(const QStringList& fields, const QString& name);

// The values of `row` a table can store: those whose names are among its
// `columns` (spelt as there), without the key field `key`. Calculated
// values a window added to the row stay behind.
QVariantMap storableFields(const QStringList& columns, const QVariantMap& row, const QString& key);

// Whether two values are the same value, not only the same spelling: 1 and
// 1.0, true and 1; an empty value and an unticked box.
bool sameValue(const QVariant& a, const QVariant& b);

// The fields of `edited` whose values differ from `stored` (names matched
// without regard to case): what a save has to write.
QVariantMap changedFields(const QVariantMap& stored, const QVariantMap& edited);

}  // namespace zelbor::db
