#pragma once

#include <QString>

namespace zelbor {

// An exclusive lock on a file beside the data, held while the object lives
// and released by the system when the process ends, however it ends: a
// lock found free means nobody is working under it now.
class FileLock
{
public:
    explicit FileLock(const QString& path);  // tries once, does not wait
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool isLocked() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

}  // namespace zelbor
