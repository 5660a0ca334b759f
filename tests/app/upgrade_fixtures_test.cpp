// Program directories written by earlier versions of this program (kept in
// tests/data/upgrade, each made once by the version it names: DEMO with
// January 2002 generated, computed and copied to the annual register)
// opened by this one: the upgrade brings both databases to today's steps,
// the month's figures stay as they were and the next month's work runs.

#include "app/company_session.h"
#include "app/program_directory.h"
#include "db/schema_upgrade.h"
#include "db/store.h"
#include "payroll/list_computation.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zlib.h>

namespace zelbor::test {
namespace {

// A gzip file unpacked to `target`.
bool gunzip(const QString& source, const QString& target)
{
    gzFile in = gzopen(QFile::encodeName(source).constData(), "rb");
    if (!in)
        return false;
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly)) {
        gzclose(in);
        return false;
    }
    char buffer[65536];
    int read = 0;
    while ((read = gzread(in, buffer, sizeof buffer)) > 0)
        out.write(buffer, read);
    gzclose(in);
    return read == 0;
}

class UpgradeFixtures : public ::testing::TestWithParam<const char*>
{
};

TEST_P(UpgradeFixtures, AnEarlierDirectoryOpensUpgradedWithItsFigures)
{
    ZELBOR_SQLITE_ONLY("katalogi wcześniejszych wersji są plikami SQLite");
    const QString fixture = testDataPath(QStringLiteral("upgrade/") + QLatin1String(GetParam()));
    ASSERT_TRUE(QFile::exists(fixture + QStringLiteral("/wersja.ini"))) << fixture.toStdString();
    const QSettings about(fixture + QStringLiteral("/wersja.ini"), QSettings::IniFormat);
    QTemporaryDir home;
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("DEMO")));
    ASSERT_TRUE(gunzip(fixture + QStringLiteral("/zelbor.sqlite.gz"), home.filePath(QStringLiteral("zelbor.sqlite"))));
    ASSERT_TRUE(
        gunzip(fixture + QStringLiteral("/firma.sqlite.gz"), home.filePath(QStringLiteral("DEMO/firma.sqlite"))));

    const app::ProgramDirectory directory(home.path());
    auto demo = app::CompanySession::open(directory, QStringLiteral("DEMO"));
    demo->setUser({1, QStringLiteral("ADMIN"), QStringLiteral("Administrator"), QStringLiteral("Systemu"), 0});
    db::Store& store = demo->store();
    EXPECT_EQ(db::storedCompanyVersion(store), db::companySchemaVersion());
    EXPECT_EQ(db::storedProgramVersion(store), db::programSchemaVersion());
    EXPECT_LT(about.value(QStringLiteral("wersjaf")).toInt(), db::companySchemaVersion());

    // January as the earlier version left it, to the grosz
    const double paid = store.scalar(QStringLiteral("SELECT SUM(DOWYPLATY) FROM PB200201")).toDouble();
    EXPECT_NEAR(paid, about.value(QStringLiteral("dowyplaty")).toDouble(), 0.001);
    const double copied = store.scalar(QStringLiteral("SELECT SUM(BRUTTO) FROM ROK2002")).toDouble();
    EXPECT_NEAR(copied, about.value(QStringLiteral("brutto_rok")).toDouble(), 0.001);

    // and this version's work goes on from there: the month computed again,
    // every employee still on it
    const int employees = store.scalar(QStringLiteral("SELECT COUNT(*) FROM PB200201 WHERE IDLISTA = 1")).toInt();
    ScriptedInteraction ui;
    payroll::PodliczWszystko(*demo, ui, 2002, 1, 1);
    EXPECT_EQ(store.scalar(QStringLiteral("SELECT COUNT(*) FROM PB200201 WHERE IDLISTA = 1")).toInt(), employees);
    EXPECT_GT(employees, 0);
}

INSTANTIATE_TEST_SUITE_P(
    EarlierVersions, UpgradeFixtures, ::testing::Values("krok1", "krok2", "krok3", "krok4", "krok5", "krok6", "krok7"));

}  // namespace
}  // namespace zelbor::test
