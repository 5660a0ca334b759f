#include "db/transaction.h"

#include "common/error.h"
#include "db/sql_dialect.h"
#include "db/store.h"

#include <QSqlQuery>

namespace zelbor::db {

Transaction::Transaction(Store& store) : m_store(store), m_depth(store.transactionDepth() + 1)
{
    if (m_depth == 1) {
        m_store.beginTransaction();
        m_writing.emplace();
    } else
        m_store.execNative(dialect::savepoint(m_depth));
    m_store.setTransactionDepth(m_depth);
}

Transaction::~Transaction()
{
    if (m_done)
        return;
    // Rolling back must not throw from a destructor; a failure here leaves
    // the store to discard the transaction when the connection closes.
    QSqlQuery q(m_store.database());
    m_store.discardPending();
    if (m_depth == 1) {
        q.exec(dialect::rollbackTransaction());
    } else {
        q.exec(dialect::rollbackToSavepoint(m_depth));
        q.exec(dialect::releaseSavepoint(m_depth));
    }
    m_store.setTransactionDepth(m_depth - 1);
}

void Transaction::commit()
{
    m_store.execNative(m_depth == 1 ? dialect::commitTransaction() : dialect::releaseSavepoint(m_depth));
    m_done = true;
    m_store.setTransactionDepth(m_depth - 1);
    m_writing.reset();  // the messages held meanwhile shown now
}

void beginOrRefuse(Store& store, std::optional<Transaction>& tx, const QString& busyMessage)
{
    try {
        tx.emplace(store);
    } catch (const Error& e) {
        if (e.kind() == Error::Kind::Busy)
            throw Error::refused(busyMessage);
        throw;
    }
}

}  // namespace zelbor::db
