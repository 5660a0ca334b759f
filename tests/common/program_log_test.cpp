/*
 * Checks that installProgramLog(dir) writes zelbor.log in that directory at the level set in
 * zelbor.ini or ZELBOR_LOG. Messages shown to the clerk are logged under zelbor.komunikaty and
 * file writes under zelbor.pliki. Each call installs a new log for a fresh directory, so later
 * messages go only to the newest file. The environment variable is saved first and restored at the
 * end because it is process-wide.
 */
#include "common/checked_file.h"
#include "common/error.h"
#include "common/interaction.h"
#include "common/program_log.h"

#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelbor {
namespace {

// Returns an empty string when no log file was made, so the "off" case can be told apart from an
// empty log.
QString logOf(const QTemporaryDir& dir)
{
    QFile file(QDir(dir.path()).filePath(QStringLiteral("zelbor.log")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// What the clerk was shown and each file written, at the level chosen in
// zelbor.ini of the program directory or, before it, in ZELBOR_LOG.
TEST(ProgramLog, KeepsWhatTheClerkWasShownAtTheChosenLevel)
{
    // qgetenv returns a null array when the variable is unset, which lets the end of the test tell
    // "unset" apart from "set to empty".
    const QByteArray before = qgetenv("ZELBOR_LOG");
    // Clearing the variable lets the ini file's level decide the first part.
    qunsetenv("ZELBOR_LOG");
    test::ScriptedInteraction ui;

    QTemporaryDir info;
    QFile ini(QDir(info.path()).filePath(QStringLiteral("zelbor.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[log]\npoziom=info\n");
    ini.close();
    log::installProgramLog(info.path());
    ui.warn(QStringLiteral("Brak danych za 02/2002."));
    // A plain Error is logged at warning level with "błąd:", while a Cancelled one is logged only
    // at info and without that prefix.
    reportError(ui, Error(QStringLiteral("Dysk pełny.")));
    reportError(ui, Error(QStringLiteral("Nie zapisano."), Error::Kind::Cancelled));
    writeFileChecked(QDir(info.path()).filePath(QStringLiteral("przelewy.pli")), "1");
    const QString kept = logOf(info);
    EXPECT_TRUE(kept.contains(QStringLiteral("warning zelbor.komunikaty: ostrzeżenie: Brak danych za 02/2002.")))
        << kept.toStdString();
    EXPECT_TRUE(kept.contains(QStringLiteral("warning zelbor.komunikaty: błąd: Dysk pełny.")));
    EXPECT_TRUE(kept.contains(QStringLiteral("info zelbor.komunikaty: Nie zapisano.")));
    EXPECT_TRUE(kept.contains(QStringLiteral("info zelbor.pliki: zapisano ")));

    QTemporaryDir warnings;
    qputenv("ZELBOR_LOG", "warning");
    // At the "warning" level the information message is dropped and the warning kept.
    log::installProgramLog(warnings.path());
    ui.inform(QStringLiteral("Lista wygenerowana."));
    ui.warn(QStringLiteral("Proszę sprawdzić kartotekę."));
    const QString fewer = logOf(warnings);
    EXPECT_FALSE(fewer.contains(QStringLiteral("Lista wygenerowana.")));
    EXPECT_TRUE(fewer.contains(QStringLiteral("Proszę sprawdzić kartotekę.")));

    QTemporaryDir off;
    qputenv("ZELBOR_LOG", "off");
    // With logging "off", no log file is created at all.
    log::installProgramLog(off.path());
    ui.warn(QStringLiteral("Cisza."));
    EXPECT_FALSE(QFile::exists(QDir(off.path()).filePath(QStringLiteral("zelbor.log"))));

    if (before.isNull())
        qunsetenv("ZELBOR_LOG");
    else
        qputenv("ZELBOR_LOG", before);
}

}  // namespace
}  // namespace zelbor
