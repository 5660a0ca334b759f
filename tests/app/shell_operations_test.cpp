#include "app/company_creator.h"
#include "app/company_parameters.h"
#include "app/company_session.h"
#include "app/menu_catalog.h"
#include "app/outside_programs.h"
#include "app/table_presence.h"
#include "app/user_admin.h"
#include "common/error.h"
#include "db/integrity_check.h"
#include "db/table_catalog.h"
#include "db/table_creator.h"
#include "test_support.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace zelbor::test {
namespace {

class Shell : public ::testing::Test
{
protected:
    TemporaryProgramDirectory home;
    ScriptedInteraction ui;
    std::unique_ptr<app::CompanySession> demo = openAs(QStringLiteral("DEMO"), 0);

    std::unique_ptr<app::CompanySession> openAs(const QString& firma, int level, qint64 id = 1)
    {
        auto session = app::CompanySession::open(home.directory(), firma);
        session->setUser(
            {id, QStringLiteral("ADMIN"), QStringLiteral("Administrator"), QStringLiteral("Systemu"), level});
        return session;
    }

    QString refusal(const std::function<void()>& action) { return refusalOf(action); }

    // A small program standing in for an outside tool.
    QString script(const QString& name, const QString& body)
    {
        const QString path = home.path() + QLatin1Char('/') + name;
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(("#!/bin/sh\n" + body + "\n").toUtf8());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
};

TEST_F(Shell, MenuCatalogueHoldsEveryEntryOnce)
{
    QStringList ids;
    for (const auto& e : app::mainMenu()) {
        EXPECT_FALSE(ids.contains(e.id)) << e.id.toStdString();
        ids << e.id;
    }
    EXPECT_EQ(app::menuEntry(QStringLiteral("skladniki")).tag, app::MenuTag(0));
    EXPECT_EQ(app::menuEntry(QStringLiteral("kartoteki")).key, QStringLiteral("F4"));
    EXPECT_EQ(app::menuEntry(QStringLiteral("lista_miesieczna")).period, app::PeriodKind::Month);
    EXPECT_FALSE(app::menuEntry(QStringLiteral("zmien_firme")).tag.has_value());
    EXPECT_THROW(app::menuEntry(QStringLiteral("nie_ma")), Error);
}

TEST_F(Shell, UserListChecksPriorityAndSymbol)
{
    const QString empty = refusal([&] {
        app::saveUser(*demo, {0, QStringLiteral("NOWY"), {}, {}, QVariant(), false});
    });
    EXPECT_EQ(empty, QStringLiteral("Proszę ustalić priorytet użytkownika: 0-najwyższy, 1-płace i kadry, 2-kadry."));
    const QString three = refusal([&] { app::saveUser(*demo, {0, QStringLiteral("NOWY"), {}, {}, 3, false}); });
    EXPECT_EQ(
        three, QStringLiteral("Nieprawidłowo ustalony priorytet użytkownika: 0-najwyższy, 1-płace i kadry, 2-kadry."));
    EXPECT_EQ(refusal([&] {
        app::saveUser(*demo, {0, QStringLiteral("KADRY"), {}, {}, 1, false});
    }),
        QStringLiteral("Użytkownik o symbolu KADRY już istnieje."));

    const qint64 id
        = app::saveUser(*demo, {0, QStringLiteral("NOWY"), QStringLiteral("Nowy"), QStringLiteral("Jan"), 1, false});
    app::setUserPassword(*demo, id, QStringLiteral("abc"));
    EXPECT_EQ(app::signIn(demo->store(), QStringLiteral("NOWY"), QStringLiteral("abc")).priorytet, 1);
    const auto users = app::listUsers(*demo);
    const auto added = std::find_if(users.cbegin(), users.cend(), [&](const app::UserRow& u) { return u.id == id; });
    ASSERT_NE(added, users.cend());
    EXPECT_TRUE(added->hasPassword);
    EXPECT_FALSE(users.first().hasPassword);
    EXPECT_FALSE(refusal([&] { app::setUserPassword(*demo, id, QStringLiteral("12345678901")); }).isEmpty());

    ui.answers = {Answer::No, Answer::Yes};
    EXPECT_FALSE(app::deleteUser(*demo, ui, id));
    EXPECT_TRUE(app::deleteUser(*demo, ui, id));
    EXPECT_EQ(ui.questions.first(), QStringLiteral("Usunąć użytkownika NOWY?"));
    EXPECT_EQ(
        refusal([&] { app::deleteUser(*demo, ui, 1); }), QStringLiteral("Nie można usunąć zalogowanego użytkownika."));

    auto payroll = openAs(QStringLiteral("DEMO"), 1);
    EXPECT_TRUE(refusal([&] { app::listUsers(*payroll); }).endsWith(QStringLiteral("<Użytkownicy>.")));
}

TEST_F(Shell, TemplateCompanyNamesAreLocked)
{
    EXPECT_EQ(refusal([&] {
        app::saveParameters(*demo, {{QStringLiteral("NazwaFirmy"), QStringLiteral("Inna")}});
    }),
        QStringLiteral("Nazwy firmy wzorcowej DEMO nie można zmienić."));
    app::saveParameters(*demo,
        {{QStringLiteral("NazwaFirmy"), app::loadParameters(*demo).value(QStringLiteral("NazwaFirmy"))},
            {QStringLiteral("Tel"), QStringLiteral("022-1112233")}, {QStringLiteral("OgraniczFUS"), 70000}});
    const auto row = app::loadParameters(*demo);
    EXPECT_EQ(row.value(QStringLiteral("Tel")).toString(), QStringLiteral("022-1112233"));
    EXPECT_EQ(row.value(QStringLiteral("OgraniczFUS")).toDouble(), 70000);
    EXPECT_FALSE(refusal([&] {
        app::saveParameters(*demo, {{QStringLiteral("Firma"), QStringLiteral("X")}});
    }).isEmpty());
    EXPECT_TRUE(app::namesLocked(QStringLiteral("demo")));

    app::ZalozFirme(home.directory(), ui, {QStringLiteral("INNA"), QStringLiteral("Inna"), QDate(2002, 2, 2)});
    auto other = openAs(QStringLiteral("INNA"), 0);
    app::saveParameters(*other, {{QStringLiteral("NazwaFirmy"), QStringLiteral("Inna Sp. z o.o.")}});
    EXPECT_EQ(
        app::loadParameters(*other).value(QStringLiteral("NazwaFirmy")).toString(), QStringLiteral("Inna Sp. z o.o."));

    auto personnel = openAs(QStringLiteral("DEMO"), 2);
    EXPECT_TRUE(refusal([&] {
        app::saveParameters(*personnel, {{QStringLiteral("Tel"), QStringLiteral("1")}});
    }).endsWith(QStringLiteral("<Parametry firmy>.")));
}

TEST_F(Shell, CompanyAccountSplitsIntoSortCodeAndNumber)
{
    EXPECT_EQ(app::kierZ(QStringLiteral("10201097-1223456789012")), QStringLiteral("10201097"));
    EXPECT_EQ(app::rachZ(QStringLiteral("10201097-1223456789012")), QStringLiteral("1223456789012"));
    EXPECT_EQ(app::rachZ(QStringLiteral("1-123456789012345678901")), QStringLiteral("12345678901234567"));
    EXPECT_EQ(app::kierZ(QStringLiteral("123456")), QString());
    EXPECT_EQ(app::rachZ(QStringLiteral("123456")), QStringLiteral("123456"));
}

TEST_F(Shell, MissingPeriodTableIsReported)
{
    EXPECT_EQ(refusal([&] { app::requireTable(demo->store(), QStringLiteral("PR2002.DB")); }),
        QStringLiteral("Brak tabeli: PR2002.DB.\nProszę wybrać prawidłowy okres i spróbować jeszcze raz."));
    db::TworzTabelePR(demo->store(), QStringLiteral("2002"));
    EXPECT_NO_THROW(app::requireTable(demo->store(), QStringLiteral("PR2002.DB")));
}

TEST_F(Shell, OlderTablesGainTheirFields)
{
    EXPECT_FALSE(demo->store().tableExists(QStringLiteral("Menu.db")));
    app::ensureMenuTable(demo->store());
    EXPECT_EQ(demo->store().columns(QStringLiteral("MENU")).size(), 13);
    app::ensureMenuTable(demo->store());

    // an employee table from before the personnel fields
    db::TableDescription older = *db::catalog::findFixed(QStringLiteral("KartaP"));
    older.fields.erase(std::remove_if(older.fields.begin(), older.fields.end(),
                           [](const db::Field& f) {
                               return f.name.startsWith(QLatin1String("Dod")) || f.name == QLatin1String("StanCyw")
                                   || f.name == QLatin1String("OPIS");
                           }),
        older.fields.end());
    demo->store().exec(QStringLiteral("DROP TABLE KartaP"));
    db::TworzTabele(demo->store(), older);
    demo->store().insert(QStringLiteral("KartaP"), {{QStringLiteral("Nazwisko"), QStringLiteral("Stary")}});
    const QStringList added = app::ensurePersonnelFields(demo->store());
    EXPECT_TRUE(added.contains(QStringLiteral("StanCyw")));
    EXPECT_TRUE(added.contains(QStringLiteral("Dod10")));
    EXPECT_TRUE(added.contains(QStringLiteral("OPIS")));
    EXPECT_TRUE(app::ensurePersonnelFields(demo->store()).isEmpty());
    EXPECT_EQ(demo->store().scalar(QStringLiteral("SELECT Nazwisko FROM KartaP")).toString(), QStringLiteral("Stary"));
}

TEST_F(Shell, IntegrityCheckFindsADatabaseInUse)
{
    const QString path = home.directory().companyDatabasePath(QStringLiteral("DEMO"));
    demo.reset();
    EXPECT_EQ(db::checkDatabase(path).state, db::IntegrityState::Sound);
    EXPECT_EQ(db::checkDatabase(path + QStringLiteral(".none")).state, db::IntegrityState::Missing);
    {
        auto holder = app::CompanySession::open(home.directory(), QStringLiteral("DEMO"));
        holder->store().exec(QStringLiteral("BEGIN IMMEDIATE"));
        EXPECT_EQ(db::checkDatabase(path).state, db::IntegrityState::InUse);
        holder->store().exec(QStringLiteral("ROLLBACK"));
    }
}

TEST_F(Shell, CheckToolRunsWithTheConnectionClosedAndRestoresIt)
{
    // not installed: nothing happens
    EXPECT_EQ(app::SprawdzDane(*demo, home.directory(), ui, home.path() + QStringLiteral("/none")),
        app::OutsideRun::NotInstalled);
    EXPECT_TRUE(ui.questions.isEmpty());

    const QString tool = script(QStringLiteral("check"), QStringLiteral("exit 254"));
    ui.answers = {Answer::No, Answer::Yes};
    EXPECT_EQ(app::SprawdzDane(*demo, home.directory(), ui, tool), app::OutsideRun::Declined);
    EXPECT_EQ(app::SprawdzDane(*demo, home.directory(), ui, tool), app::OutsideRun::InUse);
    EXPECT_TRUE(ui.questions.first().startsWith(QStringLiteral("Sprawdzić bazę danych w katalogu ")));
    EXPECT_EQ(ui.messages.last(), QStringLiteral("Nie można sprawdzać bazy danych dopóki jest używana."));
    ASSERT_TRUE(demo->isConnected());
    EXPECT_EQ(demo->signedInUser().symbol, QStringLiteral("ADMIN"));
    EXPECT_GE(demo->store().scalar(QStringLiteral("SELECT COUNT(*) FROM KartaP")).toInt(), 1);

    // the real tool on a database nobody holds
    const QString marker = home.path() + QStringLiteral("/ran");
    const QString recording
        = script(QStringLiteral("check2"), QStringLiteral("echo \"$1\" > '%1'; exit 0").arg(marker));
    ui.answers = {Answer::Yes};
    EXPECT_EQ(app::SprawdzDane(*demo, home.directory(), ui, recording), app::OutsideRun::Done);
    QFile ran(marker);
    ASSERT_TRUE(ran.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(ran.readAll()).trimmed(), home.directory().companyDatabasePath(QStringLiteral("DEMO")));
}

TEST_F(Shell, LoanFundProgramErrorsLetTheClerkStop)
{
    EXPECT_EQ(app::ObslugaKas(*demo, home.directory(), ui), app::OutsideRun::NotInstalled);
    script(QStringLiteral("Trelvik"), QStringLiteral("exit 255"));
    ui.answers = {Answer::Yes, Answer::No};
    EXPECT_EQ(app::ObslugaKas(*demo, home.directory(), ui), app::OutsideRun::EndProgram);
    EXPECT_EQ(ui.questions.last(),
        QStringLiteral("Wystąpił błąd w czasie uruchamiania programu Obsługa kas. Chcesz kontynuować?"));
    ui.answers = {Answer::Yes, Answer::Yes};
    EXPECT_EQ(app::ObslugaKas(*demo, home.directory(), ui), app::OutsideRun::Done);
    EXPECT_TRUE(demo->isConnected());
}

}  // namespace
}  // namespace zelbor::test
