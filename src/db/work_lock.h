#pragma once

#include <QString>

#include <memory>

namespace zelbor {
class FileLock;
}

namespace zelbor::db {

class Store;

// An exclusive lock on a piece of a company's work (the bank file), held
// while the object lives and released however the process ends. It is the
// company's, whoever holds it: a lock file beside the company's database on
// SQLite, an advisory lock of the company's schema on the server, so that
// two clerks on one company always meet the same lock.
class WorkLock
{
public:
    WorkLock(Store& store, const QString& name);  // tries once, does not wait
    ~WorkLock();
    WorkLock(const WorkLock&) = delete;
    WorkLock& operator=(const WorkLock&) = delete;

    bool isLocked() const { return m_locked; }

private:
    Store& m_store;
    QString m_key;  // the server's lock
    std::unique_ptr<FileLock> m_file;
    bool m_locked = false;
};

}  // namespace zelbor::db
