/*
 * Reaches the native SQLite and libpq handles under Qt connections and results by checking the
 * QVariant's type name before dereferencing it, giving null or empty on any mismatch. It also
 * keeps two process-wide maps guarded by one mutex. One holds table names by OID, filled by
 * rememberPostgresTable and read by postgresSourceTable via PQftable. The other holds spellings
 * keyed by table and field.
 */
#include "db/native_handle.h"

#include "common/error.h"

#include <QHash>
#include <QMutex>
#include <QSqlDriver>
#include <QSqlResult>
#include <QVariant>

#include <libpq-fe.h>

namespace zelbor::db {

sqlite3* sqliteHandle(const QSqlDatabase& database)
{
    if (!database.isValid() || !database.driver())
        return nullptr;
    const QVariant handle = database.driver()->handle();
    // The variant holds a pointer and data() points at it, hence the double dereference below.
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0 || !handle.data())
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.data());
}

pg_conn* postgresHandle(const QSqlDatabase& database)
{
    if (!database.isValid() || !database.driver())
        return nullptr;
    const QVariant handle = database.driver()->handle();
    if ((qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0) || !handle.data())
        return nullptr;
    return *static_cast<pg_conn* const*>(handle.data());
}

namespace {

QMutex tablesLock;
QHash<quint32, QString>& tablesByOid()
{
    static QHash<quint32, QString> tables;
    return tables;
}

}  // namespace

static QHash<QString, QString>& spellings()
{
    static QHash<QString, QString> fields;  // "table\x1ffield" -> spelling
    return fields;
}

void rememberPostgresSpelling(const QString& table, const QString& field, const QString& spelled)
{
    const QMutexLocker lock(&tablesLock);
    // The 0x1f separator keeps table "ab" with field "c" apart from table "a" with field "bc".
    spellings().insert(table + QChar(0x1f) + field, spelled);
}

QString postgresSpelling(const QString& table, const QString& field)
{
    const QMutexLocker lock(&tablesLock);
    return spellings().value(table + QChar(0x1f) + field);
}

void rememberPostgresTable(quint32 oid, const QString& name)
{
    const QMutexLocker lock(&tablesLock);
    tablesByOid().insert(oid, name);
}

QString postgresSourceTable(const QSqlQuery& query, int column)
{
    const QSqlResult* result = query.result();
    if (!result)
        return QString();
    const QVariant handle = result->handle();
    if ((qstrcmp(handle.typeName(), "pg_result*") != 0 && qstrcmp(handle.typeName(), "PGresult*") != 0)
        || !handle.data())
        return QString();
    const PGresult* native = *static_cast<PGresult* const*>(handle.data());
    if (!native)
        return QString();
    // InvalidOid marks a column not taken directly from a table; an OID never remembered also
    // gives an empty name.
    const Oid oid = PQftable(native, column);
    if (oid == InvalidOid)
        return QString();
    const QMutexLocker lock(&tablesLock);
    return tablesByOid().value(oid);
}

sqlite3* requireSqliteHandle(const QSqlDatabase& database, const QString& needed)
{
    sqlite3* handle = sqliteHandle(database);
    if (!handle)
        throw Error(needed);
    return handle;
}

}  // namespace zelbor::db
