#include "common/checked_file.h"
#include "common/error.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

namespace zelbor::test {
namespace {

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

TEST(CheckedFile, WritesTheWholeFileUnderItsName)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plik.txt"));
    writeFileChecked(path, "pierwszy");
    writeFileChecked(path, "drugi");
    EXPECT_EQ(contents(path), QByteArray("drugi"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("plik.txt")});
}

// A failure is a failure: the name keeps what it had and no temporary
// file is left behind.
TEST(CheckedFile, AFailedWriteLeavesTheNameAsItWas)
{
    QTemporaryDir dir;
    EXPECT_TRUE(refusalOf([&] {
        writeFileChecked(dir.filePath(QStringLiteral("brak/plik.txt")), "x");
    }).contains(QStringLiteral("folder nie istnieje")));
    EXPECT_TRUE(refusalOf([] {
        writeFileChecked(QStringLiteral("/dev/full"), QByteArray(100000, 'x'));
    }).contains(QStringLiteral("brak miejsca na dysku")));
    EXPECT_TRUE(refusalOf([&] { writeFileChecked(dir.path(), "x"); }).contains(QStringLiteral("folderem")));

    // a file over the process's size limit, an earlier file under the name
    const QString path = dir.filePath(QStringLiteral("duzy.pdf"));
    writeFileChecked(path, "stary");
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const QString refusal = refusalOf([&] { writeFileChecked(path, QByteArray(100000, 'x')); });
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_TRUE(refusal.contains(QStringLiteral("rozmiar pliku"))) << refusal.toStdString();
    EXPECT_EQ(contents(path), QByteArray("stary"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("duzy.pdf")});
}

// A file made piece by piece: the pieces in order; a failing piece or an
// error of the maker leaves the earlier file; a private file is private
// from the start.
TEST(CheckedFile, PiecesAreWrittenWholeOrNotAtAll)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kopia.zbk"));
    writeFileChecked(
        path,
        [](const PieceWriter& write) {
            write("raz ");
            write("dwa");
        },
        FileAccess::OwnerOnly);
    EXPECT_EQ(contents(path), QByteArray("raz dwa"));
    EXPECT_EQ(QFile::permissions(path) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);

    EXPECT_EQ(refusalOf([&] {
        writeFileChecked(path, [](const PieceWriter& write) {
            write("nowy");
            throw Error::refused(QStringLiteral("przerwano"));
        });
    }),
        QStringLiteral("przerwano"));
    EXPECT_EQ(contents(path), QByteArray("raz dwa"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("kopia.zbk")});
    EXPECT_TRUE(refusalOf([] {
        writeFileChecked(QStringLiteral("/dev/full"), [](const PieceWriter& write) {
            write(QByteArray(100000, 'x'));
            write("reszta");
        });
    }).contains(QStringLiteral("brak miejsca na dysku")));
}

// An outside file is read whole up to its limit; a larger one, or a device
// that never ends, is refused after reading one byte past the limit.
TEST(CheckedFile, OutsideFilesAreReadUpToTheirLimit)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("wzorzec.txt"));
    writeFileChecked(path, QByteArray(10, 'x'));
    QFile exact(path);
    ASSERT_TRUE(exact.open(QIODevice::ReadOnly));
    EXPECT_EQ(readWholeBounded(exact, 10), QByteArray(10, 'x'));
    QFile over(path);
    ASSERT_TRUE(over.open(QIODevice::ReadOnly));
    EXPECT_TRUE(refusalOf([&] { readWholeBounded(over, 9); }).contains(QStringLiteral("jest za duży")));
    QFile endless(QStringLiteral("/dev/zero"));
    ASSERT_TRUE(endless.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    EXPECT_TRUE(refusalOf([&] { readWholeBounded(endless, 1024); }).contains(QStringLiteral("jest za duży")));
}

// A writer killed half way leaves its temporary file; the next write of
// the same file removes it, but never one a living writer still holds.
TEST(CheckedFile, AKilledWritersTemporaryIsRemovedByTheNextWrite)
{
    QTemporaryDir dir;
    const QString abandoned = dir.filePath(QStringLiteral(".zestaw.kdu.zapis-AbC123"));
    const QString held = dir.filePath(QStringLiteral(".zestaw.kdu.zapis-XyZ789"));
    const QString other = dir.filePath(QStringLiteral(".inny.kdu.zapis-AbC123"));
    for (const QString& p : {abandoned, held, other})
        writeFileChecked(p, "resztka");
    const int holder = ::open(QFile::encodeName(held).constData(), O_RDONLY);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    writeFileChecked(dir.filePath(QStringLiteral("zestaw.kdu")), "cały");
    EXPECT_FALSE(QFile::exists(abandoned));
    EXPECT_TRUE(QFile::exists(held));
    EXPECT_TRUE(QFile::exists(other));
    ::close(holder);
}

// A name from data becomes a name a file may have, its Polish letters kept.
TEST(SafeFileName, KeepsWhatAFileNameMayHold)
{
    const QList<std::pair<const char*, const char*>> cases = {
        {"Lista płac - umowy o pracę [01/2026]", "Lista płac - umowy o pracę [01_2026]"},
        {"a\\b:c*d?e\"f<g>h|i", "a_b_c_d_e_f_g_h_i"},
        {"..ukryty.", "ukryty"},
        {"  ", "wydruk"},
        {"/", "_"},
        {"Zestawienie\tII", "Zestawienie_II"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(safeFileName(QString::fromUtf8(text)), QString::fromUtf8(expected)) << text;
}

}  // namespace
}  // namespace zelbor::test
