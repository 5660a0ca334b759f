#include "db/record.h"

#include "db/native_handle.h"
#include "db/store.h"
#include "db/table_catalog.h"

#include <QSqlDriver>
#include <QSqlField>
#include <QSqlRecord>

namespace zelbor::db {

QString resultName(const QSqlQuery& query, int column)
{
    QString name = query.record().fieldName(column);
    if (!query.driver() || query.driver()->dbmsType() != QSqlDriver::PostgreSQL || name != name.toLower())
        return name;
    const QString table = postgresSourceTable(query, column);
    if (table.isEmpty())
        return name;
    thread_local QHash<QString, QString> spelled;  // "table\x1ffield" -> the layout's spelling
    const QString key = table + QChar(0x1f) + name;
    const auto found = spelled.constFind(key);
    if (found != spelled.cend())
        return *found;
    QString result = postgresSpelling(table, name);
    if (result.isEmpty())
        result = name;
    if (const auto description = catalog::describe(table)) {
        if (const Field* f = description->field(name))
            result = f->name;
    }
    spelled.insert(key, result);
    return result;
}

QVariantMap rowOf(const QSqlQuery& query)
{
    QVariantMap row;
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i)
        row.insert(resultName(query, i), query.value(i));
    return row;
}

QList<QVariantMap> rowsOf(QSqlQuery query)
{
    QList<QVariantMap> rows;
    while (query.next())
        rows.append(rowOf(query));
    return rows;
}

QVariant field(const QVariantMap& row, const QString& name)
{
    const auto exact = row.constFind(name);
    if (exact != row.cend())
        return exact.value();
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    }
    return {};
}

QString matchingField(const QStringList& fields, const QString& name)
{
    for (const QString& f : fields) {
        if (f.compare(name, Qt::CaseInsensitive) == 0)
            return f;
    }
    return QString();
}

QVariantMap storableFields(const QStringList& columns, const QVariantMap& row, const QString& key)
{
    QVariantMap values;
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        const QString column = matchingField(columns, it.key());
        if (!column.isEmpty() && column.compare(key, Qt::CaseInsensitive) != 0)
            values.insert(column, it.value());
    }
    return values;
}

double number(const QVariant& value)
{
    return isEmptyValue(value) ? 0.0 : value.toDouble();
}

double number(const QVariantMap& row, const QString& name)
{
    return number(field(row, name));
}

}  // namespace zelbor::db
