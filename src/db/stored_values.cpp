// How values are kept in and read back from the store; apart from the
// store itself so that code built without a database (the fuzzers) reads
// values the same way.

#include "db/store.h"

#include <QDate>

namespace zelbor::db {

QVariant storedValue(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString && value.toString().isEmpty())
        return QVariant(QMetaType(QMetaType::QString));
    return value;
}

QDate toDate(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

bool isEmptyValue(const QVariant& value)
{
    return value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
}

}  // namespace zelbor::db
