#include "common/checked_file.h"

#include "common/error.h"
#include "common/program_log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelbor {

namespace {

QString causeOf(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT: return QStringLiteral("brak miejsca na dysku");
    case EFBIG: return QStringLiteral("przekroczony dopuszczalny rozmiar pliku");
    case EACCES:
    case EPERM: return QStringLiteral("brak uprawnień do zapisu");
    case ENOENT:
    case ENOTDIR: return QStringLiteral("folder nie istnieje");
    case EROFS: return QStringLiteral("nośnik tylko do odczytu");
    case EIO: return QStringLiteral("błąd wejścia/wyjścia");
    case EISDIR: return QStringLiteral("podana nazwa jest folderem");
    default: return QString::fromLocal8Bit(strerror(error));
    }
}

[[noreturn]] void fail(const QString& path, int error)
{
    qCWarning(log::files).noquote() << "nie zapisano" << path << "errno" << error << causeOf(error);
    throw Error(QStringLiteral("Nie można zapisać pliku %1: %2. Plik nie został zapisany.").arg(path, causeOf(error)));
}

// A file over the process's size limit must fail its write, not end the
// program: the signal is ignored once for the whole process.
void ignoreFileSizeSignal()
{
    static const bool done = [] {
        std::signal(SIGXFSZ, SIG_IGN);
        return true;
    }();
    (void)done;
}

// Writes every byte or returns the error number.
int writeAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return EIO;
        data += n;
        left -= n;
    }
    return 0;
}

// Writes the pieces `produce` gives, stopping at the first failing one;
// returns its error number.
int writePieces(int fd, const std::function<void(const PieceWriter&)>& produce)
{
    int error = 0;
    produce([&](const QByteArray& piece) {
        if (error == 0)
            error = writeAll(fd, piece);
    });
    return error;
}

void writeDevice(const QString& path, const std::function<void(const PieceWriter&)>& produce)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        fail(path, errno);
    int error = 0;
    try {
        error = writePieces(fd, produce);
    } catch (...) {
        ::close(fd);
        throw;
    }
    if (error == 0 && ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS && errno != ENOTSUP)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0)
        fail(path, error);
}

void syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The temporary name a file is written under until it is whole.
QString temporaryPrefix(const QString& fileName)
{
    return QStringLiteral(".") + fileName + QStringLiteral(".zapis-");
}

// The temporary file, locked for as long as this process writes it: a
// writer killed half way leaves it unlocked, and the next writer of the
// same file removes it. One removed by such a writer in the moment before
// it was locked is made again.
int createTemporary(const QString& folder, const QString& fileName, QByteArray& temporary)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        temporary = QFile::encodeName(QDir(folder).filePath(temporaryPrefix(fileName) + QStringLiteral("XXXXXX")));
        const int fd = ::mkstemp(temporary.data());
        if (fd < 0)
            return -1;
        ::flock(fd, LOCK_EX);
        struct stat opened {
        };
        struct stat named {
        };
        if (::fstat(fd, &opened) == 0 && ::stat(temporary.constData(), &named) == 0 && opened.st_ino == named.st_ino
            && opened.st_dev == named.st_dev)
            return fd;
        ::close(fd);
    }
    errno = EAGAIN;
    return -1;
}

// The temporary files of `fileName` that no living writer holds: what
// writers killed half way left.
void removeAbandoned(const QString& folder, const QString& fileName)
{
    const QString prefix = temporaryPrefix(fileName);
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!name.startsWith(prefix) || name.size() != prefix.size() + 6)
            continue;
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.constData());
        ::close(fd);
    }
}

}  // namespace

void writeFileChecked(const QString& path, const QByteArray& bytes)
{
    writeFileChecked(path, [&](const PieceWriter& write) { write(bytes); });
}

void writeFileChecked(const QString& path, const std::function<void(const PieceWriter&)>& produce, FileAccess access)
{
    ignoreFileSizeSignal();
    if (path.isEmpty())
        throw Error::refused(QStringLiteral("Nie podano nazwy pliku."));
    QFileInfo info(path);
    if (info.isSymLink() && info.exists())
        info = QFileInfo(info.canonicalFilePath());
    struct stat st {
    };
    if (::stat(QFile::encodeName(info.absoluteFilePath()).constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            fail(path, EISDIR);
        if (!S_ISREG(st.st_mode)) {
            writeDevice(info.absoluteFilePath(), produce);
            return;
        }
    }
    const QString target = info.absoluteFilePath();
    removeAbandoned(info.absolutePath(), info.fileName());
    QByteArray temporary;
    const int fd = createTemporary(info.absolutePath(), info.fileName(), temporary);
    if (fd < 0)
        fail(path, errno);
    if (access == FileAccess::Usual) {
        // mkstemp makes the file private; a finished file gets the usual rights
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
    int error = 0;
    try {
        error = writePieces(fd, produce);
    } catch (...) {
        ::close(fd);
        ::unlink(temporary.constData());
        throw;
    }
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.constData(), QFile::encodeName(target).constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.constData());
        fail(path, error);
    }
    syncFolder(info.absolutePath());
    qCInfo(log::files).noquote() << "zapisano" << target;
}

QString safeFileName(const QString& text)
{
    QString name;
    name.reserve(text.size());
    for (const QChar c : text) {
        const bool forbidden = c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c);
        name += forbidden ? QLatin1Char('_') : c;
    }
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    while (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    name = name.trimmed();
    return name.isEmpty() ? QStringLiteral("wydruk") : name;
}

QByteArray readWholeBounded(QFile& file, qint64 limit)
{
    // a device or pipe has no size: read one byte past the limit to tell
    QByteArray bytes = file.read(limit + 1);
    if (bytes.size() > limit) {
        throw Error::refused(QStringLiteral("Plik %1 jest za duży (ponad %2 MB) - to nie jest plik, którego program "
                                            "oczekuje.")
                                 .arg(file.fileName())
                                 .arg(limit / (qint64(1024) * 1024)));
    }
    return bytes;
}

}  // namespace zelbor
