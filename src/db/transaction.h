#pragma once

#include "common/interaction.h"

#include <QString>

#include <optional>

namespace zelbor::db {

class Store;

// A unit of work on one connection: everything between construction and
// commit() happens whole, or - when the guard is left without commit(),
// by an exception or an early return - not at all. Guards nest; an inner
// guard is a savepoint of the outer one. While the outermost is open, the
// clerk's messages wait for its end (common/interaction.h).
class Transaction
{
public:
    explicit Transaction(Store& store);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    Store& m_store;
    int m_depth;
    bool m_done = false;
    std::optional<WritingScope> m_writing;  // the outermost level's
};

// Begins `tx` for an operation that changes a whole period at once: when
// another user is writing to the store, the operation is refused with
// `busyMessage` before anything is changed.
void beginOrRefuse(Store& store, std::optional<Transaction>& tx, const QString& busyMessage);

}  // namespace zelbor::db
