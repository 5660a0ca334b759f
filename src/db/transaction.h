#pragma once

namespace zelbor::db {

class Store;

// A unit of work on one connection: everything between construction and
// commit() happens whole, or - when the guard is left without commit(),
// by an exception or an early return - not at all. Guards nest; an inner
// guard is a savepoint of the outer one.
class Transaction
{
public:
    explicit Transaction(const Store& store);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    Store& m_store;
    int m_depth;
    bool m_done = false;
};

}  // namespace zelbor::db
