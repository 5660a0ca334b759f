#include "db/work_lock.h"

#include "common/file_lock.h"
#include "db/pg_translate.h"
#include "db/sql_dialect.h"
#include "db/store.h"

#include <QSqlQuery>

namespace zelbor::db {

WorkLock::WorkLock(Store& store, const QString& name) : m_store(store)
{
    if (!store.engine().has(Engine::Feature::AdvisoryLocks)) {
        m_file = std::make_unique<FileLock>(
            store.database().databaseName() + QLatin1Char('.') + name + QStringLiteral(".lock"));
        m_locked = m_file->isLocked();
        return;
    }
    // a session lock: the server lets it go when the connection ends
    m_key = pg::quotedLiteral(QStringLiteral("zelbor:%1:%2").arg(store.schemaFor(TableLocation::Company), name));
    QSqlQuery q = store.execNative(QStringLiteral("SELECT pg_try_advisory_lock(hashtext(%1))").arg(m_key));
    m_locked = q.next() && q.value(0).toBool();
}

WorkLock::~WorkLock()
{
    if (!m_locked || m_key.isEmpty())
        return;
    try {
        m_store.execNative(QStringLiteral("SELECT pg_advisory_unlock(hashtext(%1))").arg(m_key));
    } catch (...) {
        // a lost connection has let the lock go already
    }
}

}  // namespace zelbor::db
