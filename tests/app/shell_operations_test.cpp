/*
 * Exercises the shell-level operations around an open company session: the menu catalogue, user
 * administration, company parameters, bank-account splitting, period-table presence, schema
 * upgrades on opening, the integrity check and launching outside tools. The Shell fixture opens
 * DEMO as user 1, ADMIN, at level 0. openAs opens further sessions at other levels to show which
 * operations each level is refused. script writes small sh programs into the program home that
 * stand in for outside tools, so their exit codes drive the OutsideRun results.
 */
#include "app/company_creator.h"
#include "app/company_parameters.h"
#include "app/company_session.h"
#include "app/menu_catalog.h"
#include "app/outside_programs.h"
#include "app/table_presence.h"
#include "app/user_admin.h"
#include "common/checked_file.h"
#include "common/error.h"
#include "db/integrity_check.h"
#include "db/schema_upgrade.h"
#include "db/table_catalog.h"
#include "db/table_creator.h"
#include "payments/bank_list.h"
#include "test_support.h"

#include <QDir>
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
    // home is declared first, so the program directory exists when this initialiser runs.
    std::unique_ptr<app::CompanySession> demo = openAs(QStringLiteral("DEMO"), 0);

    std::unique_ptr<app::CompanySession> openAs(const QString& firma, int level, qint64 id = 1)
    {
        auto session = app::CompanySession::open(home.directory(), firma);
        session->setUser(
            {id, QStringLiteral("ADMIN"), QStringLiteral("Administrator"), QStringLiteral("Systemu"), level});
        return session;
    }

    // A member wrapper around the namespace-level refusalOf, which yields the message of the Error
    // the action throws.
    QString refusal(const std::function<void()>& action) { return refusalOf(action); }

    // A small program standing in for an outside tool.
    QString script(const QString& name, const QString& body)
    {
        QString path = home.path() + QLatin1Char('/') + name;
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        // The #!/bin/sh line lets the file run as a program once owner execute permission is set
        // below.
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
        // Each id may appear only once in mainMenu.
        EXPECT_FALSE(ids.contains(e.id)) << e.id.toStdString();
        ids << e.id;
    }
    EXPECT_EQ(app::menuEntry(QStringLiteral("skladniki")).tag, app::MenuTag(0));
    EXPECT_EQ(app::menuEntry(QStringLiteral("kartoteki")).key, QStringLiteral("F4"));
    EXPECT_EQ(app::menuEntry(QStringLiteral("lista_miesieczna")).period, app::PeriodKind::Month);
    EXPECT_FALSE(app::menuEntry(QStringLiteral("zmien_firme")).tag.has_value());
    EXPECT_EQ(
        refusalOf([&] { app::menuEntry(QStringLiteral("nie_ma")); }), QStringLiteral("Nieznana pozycja menu: nie_ma"));
}

TEST_F(Shell, UserListChecksPriorityAndSymbol)
{
    const QString empty = refusal([&] {
        // A null QVariant priority is refused before anything else is checked.
        app::saveUser(*demo, {0, QStringLiteral("NOWY"), {}, {}, QVariant(), false});
    });
    EXPECT_EQ(empty, QStringLiteral("Proszę ustalić priorytet użytkownika: 0-najwyższy, 1-płace i kadry, 2-kadry."));
    const QString three = refusal([&] { app::saveUser(*demo, {0, QStringLiteral("NOWY"), {}, {}, 3, false}); });
    EXPECT_EQ(
        three, QStringLiteral("Nieprawidłowo ustalony priorytet użytkownika: 0-najwyższy, 1-płace i kadry, 2-kadry."));
    // KADRY already exists in the template's user list.
    EXPECT_EQ(refusal([&] {
        app::saveUser(*demo, {0, QStringLiteral("KADRY"), {}, {}, 1, false});
    }),
        QStringLiteral("Użytkownik o symbolu KADRY już istnieje."));

    const qint64 id
        = app::saveUser(*demo, {0, QStringLiteral("NOWY"), QStringLiteral("Nowy"), QStringLiteral("Jan"), 1, false});
    app::setUserPassword(*demo, id, QStringLiteral("abc"));
    // signIn with the new password returns the priority saved for the user.
    EXPECT_EQ(app::signIn(demo->store(), QStringLiteral("NOWY"), QStringLiteral("abc")).priorytet, 1);
    const auto users = app::listUsers(*demo);
    const auto added = std::find_if(users.cbegin(), users.cend(), [&](const app::UserRow& u) { return u.id == id; });
    ASSERT_NE(added, users.cend());
    EXPECT_TRUE(added->hasPassword);
    EXPECT_FALSE(users.first().hasPassword);
    // An 11-character password is refused.
    EXPECT_FALSE(refusal([&] { app::setUserPassword(*demo, id, QStringLiteral("12345678901")); }).isEmpty());

    // Answers are used in order: No makes the first deleteUser return false and keep the user, and
    // Yes makes the second delete it.
    ui.answers = {Answer::No, Answer::Yes};
    EXPECT_FALSE(app::deleteUser(*demo, ui, id));
    EXPECT_TRUE(app::deleteUser(*demo, ui, id));
    EXPECT_EQ(ui.questions.first(), QStringLiteral("Usunąć użytkownika NOWY?"));
    // User 1 is the fixture's signed-in ADMIN and cannot delete itself.
    EXPECT_EQ(
        refusal([&] { app::deleteUser(*demo, ui, 1); }), QStringLiteral("Nie można usunąć zalogowanego użytkownika."));

    auto payroll = openAs(QStringLiteral("DEMO"), 1);
    // At level 1 even listing users is refused.
    EXPECT_TRUE(refusal([&] { app::listUsers(*payroll); }).endsWith(QStringLiteral("<Użytkownicy>.")));
}

TEST_F(Shell, TemplateCompanyNamesAreLocked)
{
    EXPECT_EQ(refusal([&] {
        app::saveParameters(*demo, {{QStringLiteral("NazwaFirmy"), QStringLiteral("Inna")}});
    }),
        QStringLiteral("Nazwy firmy wzorcowej DEMO nie można zmienić."));
    // Saving DEMO's parameters is allowed when NazwaFirmy is sent back unchanged, here together
    // with Tel and OgraniczFUS.
    app::saveParameters(*demo,
        {{QStringLiteral("NazwaFirmy"), app::loadParameters(*demo).value(QStringLiteral("NazwaFirmy"))},
            {QStringLiteral("Tel"), QStringLiteral("022-1112233")}, {QStringLiteral("OgraniczFUS"), 70000}});
    const auto row = app::loadParameters(*demo);
    EXPECT_EQ(row.value(QStringLiteral("Tel")).toString(), QStringLiteral("022-1112233"));
    EXPECT_EQ(row.value(QStringLiteral("OgraniczFUS")).toDouble(), 70000);
    // The Firma key itself cannot be written through saveParameters.
    EXPECT_FALSE(refusal([&] {
        app::saveParameters(*demo, {{QStringLiteral("Firma"), QStringLiteral("X")}});
    }).isEmpty());
    // namesLocked accepts the symbol in lower case.
    EXPECT_TRUE(app::namesLocked(QStringLiteral("demo")));

    app::ZalozFirme(home.directory(), ui, {QStringLiteral("INNA"), QStringLiteral("Inna"), QDate(2002, 2, 2)});
    auto other = openAs(QStringLiteral("INNA"), 0);
    // A company made by ZalozFirme is not locked, so its name can change.
    app::saveParameters(*other, {{QStringLiteral("NazwaFirmy"), QStringLiteral("Inna Sp. z o.o.")}});
    EXPECT_EQ(
        app::loadParameters(*other).value(QStringLiteral("NazwaFirmy")).toString(), QStringLiteral("Inna Sp. z o.o."));

    auto personnel = openAs(QStringLiteral("DEMO"), 2);
    // At level 2 the parameters cannot be saved.
    EXPECT_TRUE(refusal([&] {
        app::saveParameters(*personnel, {{QStringLiteral("Tel"), QStringLiteral("1")}});
    }).endsWith(QStringLiteral("<Parametry firmy>.")));

    // both company accounts typed as NRBs keep their 26 digits
    app::saveParameters(*other,
        {{QStringLiteral("NrRach"), QStringLiteral("PL61 1090 1014 0000 0712 1981 2874")},
            {QStringLiteral("NrRach2"), QStringLiteral("27-1140-2004-0000-3002-0135-5387")}});
    const auto accounts = app::loadParameters(*other);
    // Any PL prefix, spaces and dashes are dropped, leaving the 26 digits.
    EXPECT_EQ(accounts.value(QStringLiteral("NrRach")).toString(), QStringLiteral("61109010140000071219812874"));
    EXPECT_EQ(accounts.value(QStringLiteral("NrRach2")).toString(), QStringLiteral("27114020040000300201355387"));
}

TEST_F(Shell, CompanyAccountSplitsIntoSortCodeAndNumber)
{
    const auto kierZ = [](const char* account) { return payments::sortCodeOf(QString::fromLatin1(account)); };
    const auto rachZ = [](const char* account) { return payments::accountNumberOf(QString::fromLatin1(account), 17); };
    // With a dash, the sort code is the part before it and the number is the part after.
    EXPECT_EQ(kierZ("10201097-1223456789012"), QStringLiteral("10201097"));
    EXPECT_EQ(rachZ("10201097-1223456789012"), QStringLiteral("1223456789012"));
    // The part after the dash is cut to the 17-character limit: 21 digits give 12345678901234567.
    EXPECT_EQ(rachZ("1-123456789012345678901"), QStringLiteral("12345678901234567"));
    // Without a dash the sort code is empty and the number is the whole text.
    EXPECT_EQ(kierZ("123456"), QString());
    EXPECT_EQ(rachZ("123456"), QStringLiteral("123456"));
    // an NRB: the bank's settlement number and the account whole
    EXPECT_EQ(kierZ("PL61 1090 1014 0000 0712 1981 2874"), QStringLiteral("10901014"));
    EXPECT_EQ(rachZ("PL61 1090 1014 0000 0712 1981 2874"), QStringLiteral("61109010140000071219812874"));
}

TEST_F(Shell, MissingPeriodTableIsReported)
{
    // requireTable is given the name with a .DB suffix and refuses with a message asking for
    // another period.
    EXPECT_EQ(refusal([&] { app::requireTable(demo->store(), QStringLiteral("PR2002.DB")); }),
        QStringLiteral("Brak tabeli: PR2002.DB.\nProszę wybrać prawidłowy okres i spróbować jeszcze raz."));
    // Once TworzTabelePR has made the year's table, the same name passes.
    db::TworzTabelePR(demo->store(), QStringLiteral("2002"));
    EXPECT_NO_THROW(app::requireTable(demo->store(), QStringLiteral("PR2002.DB")));
}

// A company from before a step gets that step's fields and tables when it
// is opened, once, whatever window is used first.
TEST_F(Shell, OpeningACompanyUpgradesItOnce)
{
    // A freshly made DEMO already carries the current company schema version.
    EXPECT_EQ(db::storedCompanyVersion(demo->store()), db::companySchemaVersion());
    // the user menu in the layout with groups and descriptions
    EXPECT_EQ(demo->store().columns(QStringLiteral("MENU")).size(), 16);

    // tables as an older program wrote them
    auto older = [](const QString& table, const QStringList& dropped) {
        // Copies the catalogue's fixed description of the table and erases the named fields,
        // giving the layout an older program wrote.
        db::TableDescription t = *db::catalog::findFixed(table);
        t.fields.erase(std::remove_if(t.fields.begin(), t.fields.end(),
                           [&](const db::Field& f) { return dropped.contains(f.name); }),
            t.fields.end());
        return t;
    };
    auto& store = demo->store();
    for (const auto& t :
        {older(QStringLiteral("KartaP"),
             {QStringLiteral("StanCyw"), QStringLiteral("Dod10"), QStringLiteral("OPIS"), QStringLiteral("DniCHrok"),
                 QStringLiteral("PrzychZwRok"), QStringLiteral("PowrotUrlop")}),
            older(QStringLiteral("SKLADNIK"),
                {QStringLiteral("Wzor"), QStringLiteral("KasaPole"), QStringLiteral("PodstZUS")}),
            older(QStringLiteral("SKLPOD"), {QStringLiteral("ZaokP"), QStringLiteral("UlgaMlLimit")}),
            older(QStringLiteral("SKLZUS"), {QStringLiteral("MinPodst"), QStringLiteral("McPoUrlopie")}),
            older(QStringLiteral("Zlecenia"), {QStringLiteral("SymbolG")})}) {
        // Dropping and recreating empties the table, so only its layout is older; the Stary row is
        // inserted afterwards.
        store.exec(QStringLiteral("DROP TABLE %1").arg(t.name));
        db::TworzTabele(store, t);
    }
    // the totals of a month and a year kept before the exempt revenue
    for (const auto& [family, table] :
        {std::pair{db::PeriodFamily::PB, "PB200112"}, {db::PeriodFamily::ROK, "ROK2001"}}) {
        db::TableDescription t = db::catalog::periodTable(family, 2001, 12);
        // PrzychZw is removed from the current period description, and the check below confirms
        // the table was made without it.
        t.fields.removeIf([](const db::Field& f) { return f.name == QLatin1String("PrzychZw"); });
        db::TworzTabele(store, t);
        EXPECT_FALSE(store.storedColumnName(QString::fromLatin1(table), QStringLiteral("PrzychZw"))) << table;
    }
    store.insert(QStringLiteral("KartaP"), {{QStringLiteral("Nazwisko"), QStringLiteral("Stary")}});
    // Menu and MENU are one table, as SQLite compares table names without regard to case; dropping
    // WERSJAF removes the stored version, which then reads as 0.
    for (const char* gone : {"Kasa", "PRZELICZ", "Menu", "WERSJAF", "Kedu_B"})
        store.exec(QStringLiteral("DROP TABLE %1").arg(QString::fromLatin1(gone)));
    // Kedu_A is emptied rather than dropped, to show that the KEDU templates are refilled when the
    // company has none.
    store.exec(QStringLiteral("DELETE FROM Kedu_A"));
    EXPECT_EQ(db::storedCompanyVersion(store), 0);
    // The session is closed so the next open meets the downgraded file.
    demo.reset();

    demo = app::CompanySession::open(home.directory(), QStringLiteral("DEMO"));
    auto& again = demo->store();
    // Every field dropped above, and PrzychZw in both period tables, is back after one reopen.
    for (const auto& [table, field] : {std::pair{"KartaP", "StanCyw"}, {"KartaP", "Dod10"}, {"KartaP", "DniCHrok"},
             {"SKLADNIK", "Wzor"}, {"SKLADNIK", "KasaPole"}, {"SKLPOD", "ZaokP"}, {"Zlecenia", "SymbolG"},
             {"KartaP", "PrzychZwRok"}, {"KartaP", "PowrotUrlop"}, {"SKLADNIK", "PodstZUS"}, {"SKLPOD", "UlgaMlLimit"},
             {"SKLZUS", "MinPodst"}, {"SKLZUS", "McPoUrlopie"}, {"PB200112", "PrzychZw"}, {"ROK2001", "PrzychZw"}})
        EXPECT_TRUE(again.storedColumnName(QString::fromLatin1(table), QString::fromLatin1(field))) << table << field;
    for (const char* table : {"Kasa", "PRZELICZ", "Menu"})
        EXPECT_TRUE(again.tableExists(QString::fromLatin1(table))) << table;
    // The row inserted into the older KartaP layout survives the upgrade.
    EXPECT_EQ(again.scalar(QStringLiteral("SELECT Nazwisko FROM KartaP")).toString(), QStringLiteral("Stary"));
    // the KEDU templates supplied with the program, as the company had none
    EXPECT_EQ(again.scalar(QStringLiteral("SELECT COUNT(*) FROM Kedu_A")).toInt(), 9);
    EXPECT_GT(again.scalar(QStringLiteral("SELECT COUNT(*) FROM Kedu_B WHERE IDF = 2")).toInt(), 0);
    EXPECT_EQ(db::storedCompanyVersion(again), db::companySchemaVersion());
    // the about box's "add missing fields" finds nothing left to add
    EXPECT_TRUE(db::ensureDescribedFields(again, QStringLiteral("KartaP")).isEmpty());

    // the KEDU frames come back into a program directory that lost one,
    // and a frame the clerk changed stays as it is
    QFile::remove(QDir(home.path()).filePath(QStringLiteral("KEDU.sto")));
    // KEDU.nag is replaced with the clerk's own content, which the upgrade must keep byte for
    // byte.
    writeFileChecked(QDir(home.path()).filePath(QStringLiteral("KEDU.nag")), QByteArrayLiteral("<MOJ>\r\n"));
    // upgradeProgramDatabase restores the missing KEDU.sto and leaves KEDU.nag alone.
    home.directory().upgradeProgramDatabase();
    QFile nag(QDir(home.path()).filePath(QStringLiteral("KEDU.nag")));
    ASSERT_TRUE(nag.open(QIODevice::ReadOnly));
    EXPECT_EQ(nag.readAll(), QByteArrayLiteral("<MOJ>\r\n"));
    EXPECT_TRUE(QFile::exists(QDir(home.path()).filePath(QStringLiteral("KEDU.sto"))));

    // a company written by a newer program is refused, not changed
    again.exec(QStringLiteral("UPDATE WERSJAF SET Wersja = ?"), {db::companySchemaVersion() + 1});
    // The session is closed first, so the open below reads the version just written.
    demo.reset();
    EXPECT_TRUE(refusal([&] {
        app::CompanySession::open(home.directory(), QStringLiteral("DEMO"));
    }).startsWith(QStringLiteral("Dane firmy zapisała nowsza wersja programu")));
}

TEST_F(Shell, ProgramDatabaseKeepsItsVersion)
{
    auto program = home.directory().openProgram(db::Access::ReadWrite);
    EXPECT_EQ(db::storedProgramVersion(*program), db::programSchemaVersion());
    // Dropping WERSJAP removes the stored program version.
    program->exec(QStringLiteral("DROP TABLE WERSJAP"));
    program.reset();
    EXPECT_FALSE(home.directory().init());  // nothing created, the version written again
    EXPECT_EQ(
        db::storedProgramVersion(*home.directory().openProgram(db::Access::ReadOnly)), db::programSchemaVersion());
}

TEST_F(Shell, IntegrityCheckFindsADatabaseInUse)
{
    ZELBOR_SQLITE_ONLY("sprawdzanie pliku bazy firmy");
    // demo is closed first, so Sound describes the file with no session open.
    const QString path = home.directory().companyDatabasePath(QStringLiteral("DEMO"));
    demo.reset();
    EXPECT_EQ(db::checkDatabase(path).state, db::IntegrityState::Sound);
    EXPECT_EQ(db::checkDatabase(path + QStringLiteral(".none")).state, db::IntegrityState::Missing);
    {
        auto holder = app::CompanySession::open(home.directory(), QStringLiteral("DEMO"));
        // BEGIN IMMEDIATE takes SQLite's reserved lock, so the check sees the file as InUse until
        // the rollback.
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
    // A tool that is not there is reported NotInstalled without any question being asked.
    EXPECT_TRUE(ui.questions.isEmpty());

    const QString tool = script(QStringLiteral("check"), QStringLiteral("exit 254"));
    // The first run is declined at the question; on the second, the script's exit code 254 is
    // reported as InUse, with a message to the clerk.
    ui.answers = {Answer::No, Answer::Yes};
    EXPECT_EQ(app::SprawdzDane(*demo, home.directory(), ui, tool), app::OutsideRun::Declined);
    EXPECT_EQ(app::SprawdzDane(*demo, home.directory(), ui, tool), app::OutsideRun::InUse);
    EXPECT_TRUE(ui.questions.first().startsWith(QStringLiteral("Sprawdzić bazę danych w katalogu ")));
    EXPECT_EQ(ui.messages.last(), QStringLiteral("Nie można sprawdzać bazy danych dopóki jest używana."));
    // After the tool has run, the session is connected again with the same signed-in user, and its
    // data is still readable.
    ASSERT_TRUE(demo->isConnected());
    EXPECT_EQ(demo->signedInUser().symbol, QStringLiteral("ADMIN"));
    EXPECT_GE(demo->store().scalar(QStringLiteral("SELECT COUNT(*) FROM KartaP")).toInt(), 1);

    // the real tool on a database nobody holds
    const QString marker = home.path() + QStringLiteral("/ran");
    // The script writes its first argument into the marker file, and that argument must be DEMO's
    // database path.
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
    // Before the script exists in the program home, ObslugaKas reports NotInstalled.
    EXPECT_EQ(app::ObslugaKas(*demo, home.directory(), ui), app::OutsideRun::NotInstalled);
    script(QStringLiteral("Trelvik"), QStringLiteral("exit 255"));
    // Two questions are answered; the last, asked after the script exits with 255, is whether to
    // continue, and No gives EndProgram.
    ui.answers = {Answer::Yes, Answer::No};
    EXPECT_EQ(app::ObslugaKas(*demo, home.directory(), ui), app::OutsideRun::EndProgram);
    EXPECT_EQ(ui.questions.last(),
        QStringLiteral("Wystąpił błąd w czasie uruchamiania programu Obsługa kas. Chcesz kontynuować?"));
    // Answering Yes to continuing turns the same failing run into Done, and the session stays
    // connected.
    ui.answers = {Answer::Yes, Answer::Yes};
    EXPECT_EQ(app::ObslugaKas(*demo, home.directory(), ui), app::OutsideRun::Done);
    EXPECT_TRUE(demo->isConnected());
}

}  // namespace
}  // namespace zelbor::test
