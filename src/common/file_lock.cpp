/*
 * Tries once for an exclusive flock on a file it creates if absent; the descriptor it keeps open
 * is the lock.
 */
#include "common/file_lock.h"

#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace zelbor {

FileLock::FileLock(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return;
    // Held elsewhere: the descriptor is closed and isLocked stays false.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return;
    }
    m_fd = fd;
}

FileLock::~FileLock()
{
    if (m_fd >= 0)
        ::close(m_fd);  // closing releases the lock
}

}  // namespace zelbor
