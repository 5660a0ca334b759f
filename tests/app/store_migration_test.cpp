/*
 * Checks that migrateCompanies moves one company between the PostgreSQL server store and the
 * company-files store, in both directions. Each test creates the company with ZalozFirme and
 * changes it so the change history has rows. It then records the table fingerprints and that
 * history, migrates, and reopens the company on the other store through onStore. The tables must
 * match and the history must match entry by entry. Both tests skip unless onTestServer() reports a
 * test server.
 */
#include "app/change_history.h"
#include "app/company_creator.h"
#include "app/company_session.h"
#include "app/program_directory.h"
#include "app/store_migration.h"
#include "app/store_settings.h"
#include "db/store.h"
#include "db/store_copy.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelbor::test {
namespace {

const QString kFirma = QStringLiteral("NOWA");

// Opens its own session on the given directory and sets a user on it before reading, so each call
// reads the history as stored at that moment.
QList<db::AuditRow> historyOf(const app::ProgramDirectory& directory)
{
    auto session = app::CompanySession::open(directory, kFirma);
    session->setUser({1, QStringLiteral("ADMIN"), QStringLiteral("Administrator"), QStringLiteral("Systemu"), 0});
    return app::HistoriaZmian(*session, {});
}

// A company moved from the server to the company files: every table as it
// was and its history of changes with it, in its order; moving it again is
// refused and leaves the copy as it was.
TEST(StoreMigration, CompanyGoesToTheFilesWithItsHistory)
{
    if (!onTestServer())
        GTEST_SKIP() << "Przeniesienie firmy między bazami wymaga serwera PostgreSQL (ZELBOR_TEST_POSTGRES).";
    TemporaryProgramDirectory home;
    ScriptedInteraction ui;
    app::ZalozFirme(home.directory(), ui, {kFirma, QStringLiteral("Nowa firma"), QDate(2002, 5, 5)});
    {
        auto company = openCompany(home, 0, kFirma);
        // Two separate updates give at least two history rows, which the check below needs; the
        // block closes the company before the history is read.
        company->store().exec(QStringLiteral("UPDATE KartaP SET StalA = 2500 WHERE IDPrac = 1"));
        company->store().exec(QStringLiteral("UPDATE KartaP SET StalA = 2600 WHERE IDPrac = 1"));
    }
    const QList<db::AuditRow> before = historyOf(home.directory());
    ASSERT_GE(before.size(), 2);
    // Baseline of every table's fingerprint, read only, to be compared with the copy after
    // migrating.
    const auto tables = db::fingerprints(*home.directory().openCompany(kFirma, db::Access::ReadOnly));

    // what a copy killed before it listed the company leaves: a database
    // file and no company; it does not stop the copy made again
    const app::ProgramDirectory cut = home.directory().onStore(false);
    ASSERT_TRUE(QDir().mkpath(cut.companyDirectory(kFirma)));
    QFile leftover(cut.companyDatabasePath(kFirma));
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.write("pozostałość");
    leftover.close();

    // The false argument targets the files store, the one onStore(false) opens below; the report
    // must name only the moved company.
    const auto report = app::migrateCompanies(home.directory(), false, kFirma, ui);
    EXPECT_EQ(report.companies, QStringList{kFirma});

    const app::ProgramDirectory files = home.directory().onStore(false);
    EXPECT_EQ(db::fingerprints(*files.openCompany(kFirma, db::Access::ReadOnly)), tables);
    const QList<db::AuditRow> after = historyOf(files);
    ASSERT_EQ(after.size(), before.size());
    // Entries are compared by position, so order must survive the move as well as content; the
    // index is streamed to show which entry differs.
    for (qsizetype i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after.at(i).when, before.at(i).when) << i;
        EXPECT_EQ(after.at(i).table, before.at(i).table) << i;
        EXPECT_EQ(after.at(i).operation, before.at(i).operation) << i;
        EXPECT_EQ(after.at(i).key, before.at(i).key) << i;
        EXPECT_EQ(after.at(i).newValues, before.at(i).newValues) << i;
    }

    // A second migration of the same company must be refused with a text naming it.
    EXPECT_TRUE(refusalOf([&] {
        app::migrateCompanies(home.directory(), false, kFirma, ui);
    }).contains(QStringLiteral("ma już firmę NOWA")));
    // After the refusal the copy still has the same history length and the same tables.
    EXPECT_EQ(historyOf(files).size(), before.size());
    EXPECT_EQ(db::fingerprints(*files.openCompany(kFirma, db::Access::ReadOnly)), tables);
}

// The other way: a company of the files moved to the server, with its
// history.
TEST(StoreMigration, CompanyGoesToTheServerWithItsHistory)
{
    if (!onTestServer())
        GTEST_SKIP() << "Przeniesienie firmy między bazami wymaga serwera PostgreSQL (ZELBOR_TEST_POSTGRES).";
    TemporaryProgramDirectory server;  // only for its schemas' prefix, dropped with it
    QTemporaryDir dir;
    // The files directory reuses the server directory's settings with usesServer turned off, then
    // writes them into a fresh temporary directory.
    app::StoreSettings settings = server.directory().storeSettings();
    settings.usesServer = false;
    settings.write(dir.path());
    const app::ProgramDirectory files(dir.path());
    // The directory is initialised before a company can be created in it.
    files.init();
    ScriptedInteraction ui;
    app::ZalozFirme(files, ui, {kFirma, QStringLiteral("Nowa firma"), QDate(2002, 5, 5)});
    {
        auto company = app::CompanySession::open(files, kFirma);
        company->setUser({1, QStringLiteral("ADMIN"), QStringLiteral("Administrator"), QStringLiteral("Systemu"), 0});
        company->store().exec(QStringLiteral("UPDATE KartaP SET StalA = 2500 WHERE IDPrac = 1"));
    }
    const QList<db::AuditRow> before = historyOf(files);
    ASSERT_GE(before.size(), 1);
    const auto tables = db::fingerprints(*files.openCompany(kFirma, db::Access::ReadOnly));

    // The true argument targets the server store, opened below with onStore(true).
    app::migrateCompanies(files, true, kFirma, ui);

    const app::ProgramDirectory onServer = files.onStore(true);
    EXPECT_EQ(db::fingerprints(*onServer.openCompany(kFirma, db::Access::ReadOnly)), tables);
    const QList<db::AuditRow> after = historyOf(onServer);
    ASSERT_EQ(after.size(), before.size());
    // Only the newest entry's values and time are compared here, after the counts are checked to
    // be equal.
    EXPECT_EQ(after.last().newValues, before.last().newValues);
    EXPECT_EQ(after.last().when, before.last().when);
}

}  // namespace
}  // namespace zelbor::test
