#pragma once

#include <QList>
#include <QSqlQuery>
#include <QVariantMap>

namespace zelbor::payroll {

// The query's current row as a field name -> value map.
QVariantMap rowOf(const QSqlQuery& query);

// Rows of a query as field name -> value maps.
QList<QVariantMap> rowsOf(QSqlQuery query);

// A field of a row by name, letter case ignored; an invalid value when the
// row has no such field.
QVariant field(const QVariantMap& row, const QString& name);

}  // namespace zelbor::payroll
