// The two value readers of the store the filter evaluates with, without
// the rest of the store (its database drivers are not built for fuzzing).

#include "db/store.h"

#include <QDate>

namespace zelbor::db {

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
