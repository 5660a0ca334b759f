/*
 * Turns a query's result into maps from column name to value, and compares such rows. resultNames
 * reads the driver's record once and passes each column through spelledName, which on PostgreSQL
 * replaces an all-lower-case name with the spelling found for its source table and caches it per
 * thread. rowOf and rowsOf then key each value by those names. field, matchingField,
 * storableFields and changedFields match names without regard to letter case, and changedFields
 * judges a difference through sameValue.
 */
#include "db/record.h"

#include "db/native_handle.h"
#include "db/store.h"
#include "db/table_catalog.h"

#include <QSqlDriver>
#include <QSqlField>
#include <QSqlRecord>

namespace zelbor::db {

namespace {

// `name` is the column's name as the driver gives it.
QString spelledName(const QSqlQuery& query, int column, QString name)
{
    // Only a PostgreSQL column whose name is already all lower case is respelled; a name with any
    // upper-case letter, or from another driver, is returned unchanged.
    if (!query.driver() || query.driver()->dbmsType() != QSqlDriver::PostgreSQL || name != name.toLower())
        return name;
    const QString table = postgresSourceTable(query, column);
    // When no table is found for the column, the name stays as the driver gave it.
    if (table.isEmpty())
        return name;
    // The cache is per thread, so it needs no lock. Entries are never removed, and the fallback
    // spelling is stored too, so a lookup that found nothing is not repeated.
    thread_local QHash<QString, QString> spelled;  // "table\x1ffield" -> the layout's spelling
    // The 0x1f separator keeps table "ab" with field "c" apart from table "a" with field "bc".
    const QString key = table + QChar(0x1f) + name;
    const auto found = spelled.constFind(key);
    if (found != spelled.cend())
        return *found;
    QString result = postgresSpelling(table, name);
    if (result.isEmpty())
        result = name;
    // The catalogue's field name, when the table is described and has the field, overrides the
    // spelling found before.
    if (const auto description = catalog::describe(table)) {
        if (const Field* f = description->field(name))
            result = f->name;
    }
    spelled.insert(key, result);
    return result;
}

}  // namespace

QStringList resultNames(const QSqlQuery& query)
{
    // the driver builds the record anew at every call: once for all columns
    const QSqlRecord record = query.record();
    QStringList names;
    names.reserve(record.count());
    for (int i = 0; i < record.count(); ++i)
        names << spelledName(query, i, record.fieldName(i));
    return names;
}

namespace {

// Duplicate names collapse: QVariantMap::insert overwrites, so the last column of that name keeps
// its value.
QVariantMap rowOf(const QSqlQuery& query, const QStringList& names)
{
    QVariantMap row;
    for (int i = 0; i < names.size(); ++i)
        row.insert(names.at(i), query.value(i));
    return row;
}

}  // namespace

QVariantMap rowOf(const QSqlQuery& query)
{
    return rowOf(query, resultNames(query));
}

QList<QVariantMap> rowsOf(QSqlQuery query)
{
    QList<QVariantMap> rows;
    const QStringList names = resultNames(query);
    // The names are computed once before the loop, so each row reuses them.
    while (query.next())
        rows.append(rowOf(query, names));
    return rows;
}

QVariant field(const QVariantMap& row, const QString& name)
{
    const auto exact = row.constFind(name);
    if (exact != row.cend())
        return exact.value();
    // Exact match first, then a linear case-insensitive scan; of keys differing only in case, the
    // first in the map's sorted order wins.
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
        // A key matching no column, or matching the key field in any case, is dropped; two row
        // keys differing only in case land on one column, the later in map order winning.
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

bool sameValue(const QVariant& a, const QVariant& b)
{
    if (isEmptyValue(a) || isEmptyValue(b)) {
        // an unticked box stands for an empty value too
        const QVariant other = isEmptyValue(a) ? b : a;
        return isEmptyValue(other) || (other.typeId() == QMetaType::Bool && !other.toBool());
    }
    if (a.typeId() == QMetaType::Bool || b.typeId() == QMetaType::Bool)
        return a.toBool() == b.toBool();
    // Both sides convertible to double are compared as numbers, so "1" and 1.0 are the same;
    // otherwise the texts are compared exactly, so "abc" and "ABC" differ.
    bool aNumber = false;
    bool bNumber = false;
    const double x = a.toDouble(&aNumber);
    const double y = b.toDouble(&bNumber);
    if (aNumber && bNumber)
        return x == y;
    return a.toString() == b.toString();
}

QVariantMap changedFields(const QVariantMap& stored, const QVariantMap& edited)
{
    QVariantMap changed;
    for (auto it = edited.cbegin(); it != edited.cend(); ++it) {
        // The stored value is looked up through field, so an edit keyed NAZWISKO matches a stored
        // Nazwisko; the result keeps the edited spelling.
        if (!sameValue(field(stored, it.key()), it.value()))
            changed.insert(it.key(), it.value());
    }
    return changed;
}

}  // namespace zelbor::db
