#include "db/native_handle.h"

#include "common/error.h"

#include <QSqlDriver>
#include <QVariant>

namespace zelbor::db {

sqlite3* sqliteHandle(const QSqlDatabase& database)
{
    if (!database.isValid() || !database.driver())
        return nullptr;
    const QVariant handle = database.driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0 || !handle.data())
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.data());
}

sqlite3* requireSqliteHandle(const QSqlDatabase& database, const QString& needed)
{
    sqlite3* handle = sqliteHandle(database);
    if (!handle)
        throw Error(needed);
    return handle;
}

}  // namespace zelbor::db
