/*
 * Exercises the user-query layer end to end against a demo company opened in a temporary program
 * directory. It covers running typed SQL and stored reports, mapping engine errors to the clerk's
 * messages, and refusing statements that reach protected tables, the program database or another
 * company. It also checks rights and read-only companies, substitutes parameters and constants
 * into query text, and writes results as HTML, XML, text, dBase and cross tables. The Queries
 * fixture opens the company once per test, and ui's scripted answers must be set before any
 * statement that writes. The later sections check the RTF data of a computed payroll list and the
 * stored list layout.
 */
#include "app/company_creator.h"
#include "app/company_session.h"
#include "app/rights.h"
#include "common/char_conversion.h"
#include "common/checked_file.h"
#include "db/audit_trail.h"
#include "db/dbase_file.h"
#include "db/schema_upgrade.h"
#include "db/statement_check.h"
#include "db/store.h"
#include "db/table_creator.h"
#include "queries/query_text.h"
#include "queries/report_menu.h"
#include "queries/result_export.h"
#include "queries/user_statement.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <array>

namespace zelbor::test {
namespace {

using queries::QuerySource;
using queries::StatementResult;

// Reads an exported text file back from Windows-1250, the encoding the result writers use. A file
// that cannot be opened yields an empty QString, so the comparing expectation fails instead of the
// test stopping here.
QString readText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? fromWindows1250(f.readAll()) : QString();
}

// Members are built in declaration order, so home and ui exist before openCompany(home) runs for
// demo. Each test therefore gets a fresh directory, a fresh script and a freshly opened demo
// company.
class Queries : public ::testing::Test
{
protected:
    // Runs the statement as the fixture's signed-in user. Workbench is the default source, which
    // the rights test treats as the command of the highest level.
    StatementResult run(const QString& sql, QuerySource source = QuerySource::Workbench)
    {
        return queries::runUserStatement(*demo, ui, sql, source);
    }
    // Gives the refusal text of a statement. The tests compare the result with '<accepted>'
    // wherever the statement is meant to pass.
    QString refusal(const QString& sql, QuerySource source = QuerySource::Workbench)
    {
        return refusalOf([&] { run(sql, source); });
    }
    // Writes the query into the program directory itself, where addQueryFile and
    // findAndAddQueryFiles look for query files.
    void writeQuery(const QString& name, const QString& text)
    {
        queries::saveQueryFile(QDir(home.path()).filePath(name), text);
    }

    TemporaryProgramDirectory home;
    ScriptedInteraction ui;
    std::unique_ptr<app::CompanySession> demo = openCompany(home);
};

// The statement lets the mapping restore a name as it was typed. The server lowers unquoted names,
// so 'mggl' comes back as MgGl and 'pensja' as Pensja, taken from the statement's own text.
TEST(EngineErrors, MappedToTheClerksMessages)
{
    struct Case {
        const char* engine;
        const char* message;
        // Empty when the case has no statement. The 'pensja' case without one shows the lower-case
        // name kept as the engine gave it.
        const char* statement = "";
    };
    // Cases mix SQLite texts ('no such table', 'near … syntax error') with server texts ('relation
    // … does not exist'). A message with no known pattern, such as the ambiguous column or the
    // locked database, falls back to the general execution prefix with the engine text kept whole.
    const Case cases[] = {
        {"no such table: Nie_ma", "Brak pliku: Nie_ma"},
        // the server: names quoted or qualified, unquoted ones in lower case
        {"relation \"Nie_ma\" does not exist", "Brak pliku: Nie_ma", "SELECT * FROM \"Nie_ma\""},
        {"relation \"mggl\" does not exist", "Brak pliku: MgGl", "SELECT x FROM MgGl WHERE 1 = 1"},
        {"column k.pensja does not exist", "Użyto nazwy nieistniejącego pola: k.Pensja",
            "SELECT k.Pensja FROM KartaP k"},
        {"column \"pensja\" does not exist", "Użyto nazwy nieistniejącego pola: Pensja",
            "SELECT Pensja2, Pensja FROM X"},
        {"column \"pensja\" does not exist", "Użyto nazwy nieistniejącego pola: pensja"},
        {"column reference \"idprac\" is ambiguous",
            "Błąd wykonania zapytania SQL: column reference \"idprac\" is ambiguous"},
        {"syntax error at or near \"FROMM\"", "Błąd składni SQL: syntax error at or near \"FROMM\""},
        {"no such column: k.Pensja", "Użyto nazwy nieistniejącego pola: k.Pensja"},
        {"near \"FROMM\": syntax error", "Błąd składni SQL: near \"FROMM\": syntax error"},
        {"incomplete input", "Błąd składni SQL: incomplete input"},
        // the old engine's texts, cut where its messages were
        {"Invalid field name.\nPensja", "Użyto nazwy nieistniejącego pola: Pensja"},
        {"Token not found.\nToken: FROMM", "Błąd składni SQL: Token: FROMM"},
        {"database is locked", "Błąd wykonania zapytania SQL: database is locked"},
    };
    // The engine text follows a failure, so the failing case can be told apart inside the loop.
    for (const Case& c : cases)
        EXPECT_EQ(queries::engineErrorMessage(QString::fromUtf8(c.engine), QString::fromUtf8(c.statement)),
            QString::fromUtf8(c.message))
            << c.engine;
}

// The quoted file name "KartaP.db" reaches the table KartaP. The computed IDPrac * 1.5 column
// counts as an amount, while the surname column does not.
TEST_F(Queries, RunsWithFileNamesAndReportsEngineErrors)
{
    const StatementResult r
        = run(QStringLiteral("SELECT Nazwisko, IDPrac * 1.5 AS Kwota FROM \"KartaP.db\" WHERE IDPrac = 1"));
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.rows.at(0).at(0).toString(), QStringLiteral("Kowalski"));
    EXPECT_FALSE(r.isAmount(0));
    EXPECT_TRUE(r.isAmount(1));
    // A missing quoted file is named without its '.db', the same as in the unquoted case of the
    // mapping test.
    EXPECT_EQ(refusal(QStringLiteral("SELECT * FROM \"Nie_ma.db\"")), QStringLiteral("Brak pliku: Nie_ma"));
    EXPECT_EQ(refusal(QStringLiteral("SELECT Pensja FROM KartaP")),
        QStringLiteral("Użyto nazwy nieistniejącego pola: Pensja"));
    EXPECT_TRUE(refusal(QStringLiteral("SELECT * FROMM KartaP")).startsWith(QStringLiteral("Błąd składni SQL: ")));
    // Two statements joined by a semicolon are refused as a whole, because a call runs one
    // statement only.
    EXPECT_EQ(refusal(QStringLiteral("SELECT 1; SELECT 2")), QStringLiteral("Proszę podać jedno zapytanie SQL naraz."));
}

TEST_F(Queries, WritesAskFirstAndRunWhole)
{
    const QString update = QStringLiteral("UPDATE KartaP SET Imie = 'Janusz' WHERE IDPrac = 1");
    // The answers are set afresh before each write, so the write's confirmation gets the intended
    // reply. A No leaves Imie as 'Jan'.
    ui.answers = {Answer::No};
    EXPECT_EQ(refusal(update), QStringLiteral("Zapytanie nie zostało wykonane."));
    EXPECT_EQ(demo->store().scalar(QStringLiteral("SELECT Imie FROM KartaP WHERE IDPrac = 1")).toString(),
        QStringLiteral("Jan"));
    ui.answers = {Answer::Yes};
    EXPECT_EQ(run(update).rowsAffected, 1);
    EXPECT_EQ(demo->store().scalar(QStringLiteral("SELECT Imie FROM KartaP WHERE IDPrac = 1")).toString(),
        QStringLiteral("Janusz"));
    // a statement that fails part way leaves nothing behind
    ui.answers = {Answer::Yes};
    // The second selected row reuses MC 1, so the insert is expected to fail after row 13 has gone
    // in. The count staying at 12 shows that row was not kept either.
    EXPECT_NE(refusal(QStringLiteral("INSERT INTO M_MC (MC, Nazwa) SELECT 13, 'x' UNION ALL SELECT 1, 'dup'")),
        QStringLiteral("<accepted>"));
    EXPECT_EQ(demo->store().scalar(QStringLiteral("SELECT COUNT(*) FROM M_MC")).toInt(), 12);
}

// Each refusal names what the statement tried to do. Yes is scripted first, to show that a refusal
// holds even when the clerk would confirm.
TEST_F(Queries, WhatNoStatementMayDo)
{
    struct Case {
        const char* sql;
        const char* refusal;
    };
    const Case cases[] = {
        {"SELECT Haslo FROM UZYTKOWN", "Hasła użytkowników nie są dostępne w zapytaniach."},
        {"UPDATE UZYTKOWN SET Priorytet = 0", "Zapytanie nie może zmieniać tabeli UZYTKOWN."},
        {"DELETE FROM WERSJAF", "Zapytanie nie może zmieniać tabeli WERSJAF."},
        {"ATTACH DATABASE '/tmp/x.db' AS x", "Zapytanie nie może dołączać innych plików bazy."},
        {"COMMIT", "Zapytanie nie może rozpoczynać ani kończyć transakcji."},
        {"PRAGMA writable_schema = ON", "Zapytanie nie może zmieniać ustawień bazy."},
    };
    for (const Case& c : cases) {
        ui.answers = {Answer::Yes};
        EXPECT_EQ(refusal(QString::fromUtf8(c.sql)), QString::fromUtf8(c.refusal)) << c.sql;
    }
    // Reading a column of UZYTKOWN other than the password is still allowed, so the first refusal
    // is tied to Haslo and not to the whole table.
    EXPECT_EQ(run(QStringLiteral("SELECT Symbol FROM UZYTKOWN WHERE IDUzytkownik = 1")).rows.size(), 1);
}

// The program database holds every company's parameters and history: a
// statement neither reads it nor changes it, nor makes a table, view or
// trigger that would stand in for the history or run later unchecked.
TEST_F(Queries, TheProgramDatabaseAndTheHistoryAreOutOfReach)
{
    // Skips the test outside SQLite, since only there is the program database attached to the
    // company's connection under the prog schema.
    ZELBOR_SQLITE_ONLY("baza programu dołączona do połączenia SQLite");
    struct Case {
        const char* sql;
        const char* refusal;
    };
    // Reads through prog name the table in the refusal. Writes into the program database, whether
    // through prog or through an unqualified HISTZMIAN, are refused, and so are ALTER TABLE and
    // creating or dropping objects named like protected tables. The refusal keeps the name in the
    // letter case it was typed.
    const Case cases[] = {
        {"SELECT NIP FROM prog.PARAM", "Zapytanie nie może czytać bazy programu (tabela PARAM)."},
        {"SELECT COUNT(*) FROM prog.HISTZMIAN", "Zapytanie nie może czytać bazy programu (tabela HISTZMIAN)."},
        {"UPDATE prog.sqlite_sequence SET seq = 0", "Zapytanie nie może zmieniać bazy programu."},
        {"INSERT OR REPLACE INTO HISTZMIAN (IdZmiany, Uzytkownik) VALUES (1, 'PLACE')",
            "Zapytanie nie może zmieniać bazy programu."},
        {"ALTER TABLE UZYTKOWN RENAME COLUMN Haslo TO H",
            "Zapytanie nie może zmieniać budowy tabel (ALTER TABLE UZYTKOWN)."},
        {"ALTER TABLE M_MC RENAME TO HISTZMIAN", "Zapytanie nie może zmieniać budowy tabel (ALTER TABLE M_MC)."},
        {"CREATE VIEW HISTZMIAN AS SELECT 1 AS IdZmiany", "Zapytanie nie może zmieniać tabeli HISTZMIAN."},
        {"CREATE TABLE HISTZMIAN (IdZmiany INTEGER)", "Zapytanie nie może zmieniać tabeli HISTZMIAN."},
        {"CREATE TEMP VIEW histzmian AS SELECT 1", "Zapytanie nie może zmieniać tabeli histzmian."},
        {"DROP TABLE UZYTKOWN", "Zapytanie nie może zmieniać tabeli UZYTKOWN."},
    };
    for (const Case& c : cases) {
        ui.answers = {Answer::Yes};
        EXPECT_EQ(refusal(QString::fromUtf8(c.sql)), QString::fromUtf8(c.refusal)) << c.sql;
    }
    // a trigger would run later within the program's own writes, unchecked
    EXPECT_EQ(refusalOf([&] {
        // checkStatement is called directly on the store, so the trigger refusal is shown to come
        // from the statement check itself rather than from the question to the clerk.
        db::checkStatement(demo->store(),
            QStringLiteral("CREATE TEMP TRIGGER t AFTER UPDATE ON KartaP BEGIN UPDATE UZYTKOWN SET Priorytet = 0; END"),
            {});
    }),
        QStringLiteral("Zapytanie nie może tworzyć wyzwalaczy (t)."));
    // a change made by a statement is still recorded, in the real history
    ui.answers = {Answer::Yes};
    // No refusal is expected here. The KartaP filter then finds exactly one history entry, the one
    // this update produced.
    run(QStringLiteral("UPDATE KartaP SET StalA = 2500 WHERE IDPrac = 1"));
    db::AuditFilter filter;
    filter.table = QStringLiteral("KartaP");
    EXPECT_EQ(db::readAuditTrail(demo->store(), filter).size(), 1);
}

// On the server every company is a schema of one database: a statement of
// one company reaches neither another company's tables nor the program's.
TEST_F(Queries, OnTheServerAStatementStaysInItsCompany)
{
    // Runs only against the test server. The skip message names the environment variable that
    // selects it.
    if (!onTestServer())
        GTEST_SKIP() << "tylko na serwerze PostgreSQL (ZELBOR_TEST_POSTGRES)";
    // A second company INNA is created and opened, so that demo's schema can be named from inside
    // INNA's statements.
    app::ZalozFirme(home.directory(), ui, {QStringLiteral("INNA"), QStringLiteral("Inna firma"), QDate(2002, 5, 5)});
    auto other = openCompany(home, 0, QStringLiteral("INNA"));
    // The schema names are taken from the store and not written out, so the expected refusals
    // follow whatever names the server setup gave.
    const QString demoSchema = demo->store().schemaFor(db::TableLocation::Company);
    const QString programSchema = demo->store().schemaFor(db::TableLocation::Program);
    auto refusalInOther = [&](const QString& sql) {
        ui.answers = {Answer::Yes};
        return refusalOf([&] { queries::runUserStatement(*other, ui, sql, QuerySource::Workbench); });
    };
    // The refusal names the foreign table as demo's schema followed by the lower-case kartap, the
    // form the statement used.
    const QString elsewhere = QStringLiteral("Zapytanie może sięgać tylko do tabel otwartej firmy (%1.kartap do niej "
                                             "nie należy).")
                                  .arg(demoSchema);
    EXPECT_EQ(refusalInOther(QStringLiteral("SELECT Nazwisko, StalA FROM %1.kartap").arg(demoSchema)), elsewhere);
    EXPECT_EQ(refusalInOther(QStringLiteral("UPDATE %1.kartap SET StalA = 1").arg(demoSchema)), elsewhere);
    // A join between INNA's own KartaP and demo's table is refused as a whole, not just for its
    // foreign part.
    EXPECT_EQ(
        refusalInOther(
            QStringLiteral("SELECT k.Nazwisko FROM KartaP k JOIN %1.kartap d ON d.IDPrac = k.IDPrac").arg(demoSchema)),
        elsewhere);
    EXPECT_TRUE(refusalInOther(QStringLiteral("SELECT NIP FROM %1.param").arg(programSchema))
                    .startsWith(QStringLiteral("Zapytanie nie może czytać bazy programu")));
    EXPECT_TRUE(refusalInOther(QStringLiteral("SELECT COUNT(*) FROM %1.histzmian").arg(programSchema))
                    .startsWith(QStringLiteral("Zapytanie nie może czytać bazy programu")));
    // its own tables as ever
    EXPECT_EQ(
        queries::runUserStatement(*other, ui, QStringLiteral("SELECT COUNT(*) FROM KartaP"), QuerySource::Workbench)
            .rows.size(),
        1);
    // The refused UPDATE reached none of demo's rows, so no row there has StalA set to 1.
    EXPECT_EQ(demo->store().scalar(QStringLiteral("SELECT COUNT(*) FROM KartaP WHERE StalA = 1")).toInt(), 0);
}

// The program tables are seen as views of the company's own rows: its row
// of the parameters, its own history (only for who may open the history),
// the shared codes whole; none of them can be changed through the view,
// and the program's own statements see the tables whole again afterwards.
TEST_F(Queries, TheProgramTablesAreSeenAsTheCompanysOwnRows)
{
    // Each company gets a change to StalA, so the history holds entries for both. The view checks
    // below must then see only demo's.
    app::ZalozFirme(home.directory(), ui, {QStringLiteral("INNA"), QStringLiteral("Inna firma"), QDate(2002, 5, 5)});
    auto other = openCompany(home, 0, QStringLiteral("INNA"));
    other->store().exec(QStringLiteral("UPDATE KartaP SET StalA = 2100 WHERE IDPrac = 1"));
    demo->store().exec(QStringLiteral("UPDATE KartaP SET StalA = 2200 WHERE IDPrac = 1"));
    // Collects the first column of each row as text, which is enough for these one-column results.
    auto column = [](const StatementResult& r) {
        QStringList values;
        for (const auto& row : r.rows)
            values << row.at(0).toString();
        return values;
    };
    const QString firma = demo->firma();
    // Through the views PARAM shows only demo's row and HISTZMIAN only demo's Firma, although INNA
    // has history too. KodA is read whole, and COUNT(*) returns one row.
    EXPECT_EQ(column(run(QStringLiteral("SELECT Firma FROM PARAM"))), QStringList{firma});
    EXPECT_EQ(column(run(QStringLiteral("SELECT DISTINCT Firma FROM HISTZMIAN"))), QStringList{firma});
    EXPECT_EQ(column(run(QStringLiteral("SELECT COUNT(*) FROM KodA WHERE 1 = 1"))).size(), 1);
    // nothing changed through them
    const QVariant nip = demo->store().scalar(QStringLiteral("SELECT NIP FROM PARAM WHERE Firma = ?"), {firma});
    // Each attempt either writes through a view or copies history into a company table, and every
    // one must be refused.
    for (const char* sql : {"UPDATE PARAM SET NIP = '1'", "DELETE FROM HISTZMIAN",
             "INSERT INTO M_MC (MC, Nazwa) SELECT 13, Tabela FROM HISTZMIAN"}) {
        ui.answers = {Answer::Yes};
        EXPECT_NE(refusal(QString::fromUtf8(sql)), QStringLiteral("<accepted>")) << sql;
    }
    EXPECT_EQ(demo->store().scalar(QStringLiteral("SELECT NIP FROM PARAM WHERE Firma = ?"), {firma}), nip);
    EXPECT_EQ(demo->store().scalar(QStringLiteral("SELECT COUNT(*) FROM M_MC")).toInt(), 12);
    // the views are gone once the statement has run
    EXPECT_EQ(demo->store().scalar(QStringLiteral("SELECT COUNT(*) FROM PARAM")).toInt(), 2);
    // a clerk who may not open the history does not read it through a report
    auto payroll = openCompany(home, 1);
    const QString history = refusalOf([&] {
        queries::runUserStatement(
            *payroll, ui, QStringLiteral("SELECT COUNT(*) FROM HISTZMIAN"), QuerySource::StoredReport);
    });
    EXPECT_TRUE(history.startsWith(QStringLiteral("Zapytanie nie może czytać bazy programu"))) << history.toStdString();
    EXPECT_EQ(column(queries::runUserStatement(
                  *payroll, ui, QStringLiteral("SELECT Firma FROM PARAM"), QuerySource::StoredReport)),
        QStringList{firma});
    // a change made by a statement still goes to the real history
    ui.answers = {Answer::Yes};
    run(QStringLiteral("UPDATE KartaP SET StalA = 2300 WHERE IDPrac = 1"));
    db::AuditFilter filter;
    filter.table = QStringLiteral("KartaP");
    filter.firma = firma;
    // Filtered by table and by demo's Firma, the 2200 update made directly and this 2300 update
    // make two entries.
    EXPECT_EQ(db::readAuditTrail(demo->store(), filter).size(), 2);
}

// A company that got a table standing in for the history before the
// statements were held off it: the next session moves it aside, and the
// changes go to the real history again.
TEST_F(Queries, AHistoryStandInIsMovedAsideWhenTheCompanyOpens)
{
    ZELBOR_SQLITE_ONLY("baza programu dołączona do połączenia SQLite");
    demo->store().exec(QStringLiteral("CREATE TABLE main.HISTZMIAN (IdZmiany INTEGER PRIMARY KEY, Firma TEXT, Kiedy "
                                      "TEXT, Uzytkownik TEXT, Tabela TEXT, Operacja TEXT, Klucz TEXT, Stare TEXT, "
                                      "Nowe TEXT)"));
    // The session is closed first, so reopening runs the company's opening steps against the
    // planted table.
    demo.reset();
    demo = openCompany(home);
    demo->store().exec(QStringLiteral("UPDATE KartaP SET StalA = 2600 WHERE IDPrac = 1"));
    db::AuditFilter filter;
    filter.table = QStringLiteral("KartaP");
    // The update lands in the real history, and main no longer holds any object named HISTZMIAN.
    EXPECT_EQ(db::readAuditTrail(demo->store(), filter).size(), 1);
    EXPECT_FALSE(demo->store()
                     .scalar(QStringLiteral("SELECT COUNT(*) FROM main.sqlite_master WHERE name = "
                                            "'HISTZMIAN'"))
                     .toBool());
}

TEST_F(Queries, RightsFollowTheMenuAndPayTablesNeedPayrollRights)
{
    // The test expects this session to be refused the workbench but allowed stored reports that
    // read KartaP.
    auto personnel = openCompany(home, 2);
    auto asPersonnel = [&](const QString& sql, QuerySource source) {
        return refusalOf([&] { queries::runUserStatement(*personnel, ui, sql, source); });
    };
    // the workbench is the highest level's command
    EXPECT_TRUE(asPersonnel(QStringLiteral("SELECT * FROM KartaP"), QuerySource::Workbench)
                    .contains(QStringLiteral("Zapytania SQL")));
    // a stored report reads the personnel file, not the pay
    EXPECT_EQ(asPersonnel(QStringLiteral("SELECT Nazwisko FROM KartaP"), QuerySource::StoredReport),
        QStringLiteral("<accepted>"));
    // Joining a pay table makes the whole report refused, with that table's name in the message.
    EXPECT_EQ(asPersonnel(QStringLiteral("SELECT k.Nazwisko FROM KartaP k JOIN SKLADNIK s ON 1 = 1"),
                  QuerySource::StoredReport),
        QStringLiteral("Brak praw do odczytu tabeli SKLADNIK."));
    // A write through a stored report gets the same refusal as lacking the SQL command, built by
    // app::refusalMessage for the signed-in user.
    EXPECT_EQ(asPersonnel(QStringLiteral("DELETE FROM KartaP"), QuerySource::StoredReport),
        app::refusalMessage(personnel->signedInUser(), QStringLiteral("Zapytania SQL")));
}

TEST_F(Queries, ReadOnlyCompanyStaysReadOnly)
{
    app::ZalozFirme(home.directory(), ui, {QStringLiteral("XXX"), QStringLiteral("Archiwum"), QDate(2002, 5, 5)});
    // Opened with CompanySession::open rather than openCompany, then given demo's user. The test
    // expects XXX to be read-only in this state.
    auto archive = app::CompanySession::open(home.directory(), QStringLiteral("XXX"));
    archive->setUser(demo->signedInUser());
    ui.answers = {Answer::Yes};
    EXPECT_EQ(refusalOf([&] {
        queries::runUserStatement(*archive, ui, QStringLiteral("DELETE FROM KartaP"), QuerySource::Workbench);
    }),
        QStringLiteral("Firma XXX jest otwarta tylko do odczytu: zapytanie zmieniające dane nie zostanie wykonane."));
    // The refusal comes before any question: despite the scripted Yes, ui recorded nothing.
    EXPECT_TRUE(ui.questions.isEmpty());
    EXPECT_GT(queries::runUserStatement(*archive, ui, QStringLiteral("SELECT * FROM KartaP"), QuerySource::Workbench)
                  .rows.size(),
        0);
}

// A date constant is pasted as the store compares dates, so that a query
// on dates finds the rows that are due.
TEST_F(Queries, DateConstantsCompareAsDates)
{
    // Counts the rows that have a hire date using the program's own statement. The filter from
    // 1950 must reproduce this count.
    const int employed
        = demo->store().scalar(QStringLiteral("SELECT COUNT(*) FROM KartaP WHERE DataZatr IS NOT NULL")).toInt();
    ASSERT_GT(employed, 0);
    queries::QueryConstants k;
    const QString query = QStringLiteral("SELECT COUNT(*) AS Ile FROM KartaP WHERE DataZatr >= '[DATAA]'");
    // 1950 lies before every hire date and 2999 after all of them, so the counts must be all rows
    // and none. A constant the store did not compare as a date would miss one of the two.
    for (const auto& [from, expected] : {std::pair{QDate(1950, 1, 1), employed}, {QDate(2999, 1, 1), 0}}) {
        k.dataA = from;
        // withConstants puts dataA in place of '[DATAA]' before the statement runs.
        const StatementResult r = run(queries::withConstants(query, k));
        ASSERT_EQ(r.rows.size(), 1);
        EXPECT_EQ(r.rows.first().first().toInt(), expected) << from.toString(Qt::ISODate).toStdString();
    }
}

// A stored query is a few lines: a file of megabytes named as one is not
// read into memory whole.
TEST(QueryText, AnOversizedQueryFileIsRefused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("duze.sql"));
    // Five megabytes behind a comment keep the file valid SQL while making it far larger than a
    // query, so the refusal can only come from its size.
    writeFileChecked(path, "SELECT 1 -- " + QByteArray(5 * 1024 * 1024, 'x'));
    EXPECT_TRUE(refusalOf([&] { queries::loadQueryFile(path); }).contains(QStringLiteral("jest za duży")));
}

// %% becomes a single %. In the example, the first line's %s takes '200201' and the second line
// again starts at '200201', then 'x'.
TEST(QueryText, ParametersConstantsAndNames)
{
    // each line takes the values from the first
    EXPECT_EQ(queries::withParameters(QStringLiteral("SELECT * FROM \"PL%s.db\"\nWHERE A = '%s' AND B = '%s' -- 100%%"),
                  {QStringLiteral("200201"), QStringLiteral("x"), QStringLiteral("y")}),
        QStringLiteral("SELECT * FROM \"PL200201.db\"\nWHERE A = '200201' AND B = 'x' -- 100%"));
    // Counts the lines that hold a %s: 'a %s' and 'c %s' make 2, while the bare 'b' does not
    // count.
    EXPECT_EQ(queries::parameterLineCount(QStringLiteral("a %s\nb\nc %s")), 2);

    queries::QueryConstants k;
    k.dataA = QDate(2001, 3, 5);
    k.stale.at(1) = QStringLiteral("Kraków");
    // Placeholders match without regard to letter case: '[DataA]' gives '2001-03-05' and
    // '[stalab]' gives stale[1]. In this example the second line's words outside quotes come back
    // upper-cased, while quoted values and the first line stay as written.
    EXPECT_EQ(queries::withConstants(
                  QStringLiteral("SELECT * FROM KartaP\nwhere DataZatr > '[DataA]' and Miejscowosc = '[stalab]'"), k),
        QStringLiteral("SELECT * FROM KartaP\nWHERE DATAZATR > '2001-03-05' AND MIEJSCOWOSC = 'Kraków'"));
    // Page constants use unpadded numbers: dataA gives '2001-3-5', and [teraz] gives the passed
    // time, with 9:05 written as '9:5'.
    EXPECT_EQ(queries::withPageConstants(
                  QStringLiteral("Od [DATAA], stan na [teraz]"), k, QDateTime(QDate(2026, 12, 13), QTime(9, 5))),
        QStringLiteral("Od 2001-3-5, stan na 2026-12-13, 9:5"));

    // The query name drops the folder and everything from the first dot, so 'Lista płac.kopia.SQL'
    // gives 'Lista płac'.
    EXPECT_EQ(queries::queryNameOf(QStringLiteral("/x/Lista płac.kopia.SQL")), QStringLiteral("Lista płac"));
    // Stems are lower-cased and the space becomes an underscore. The second example shows slashes
    // turned to underscores, so the result holds no path separator.
    EXPECT_EQ(queries::exportStem(QStringLiteral("Lista płac")), QStringLiteral("lista_płac"));
    EXPECT_EQ(queries::exportStem(QStringLiteral("../../etc/passwd")), QStringLiteral("_.._etc_passwd"));

    QTemporaryDir dir;
    k.dataB = QDate(2002, 1, 31);
    // saveConstants writes place.ini in the given folder, and loadConstants reads the dates and
    // texts back unchanged.
    queries::saveConstants(dir.path(), k);
    const queries::QueryConstants back = queries::loadConstants(dir.path());
    EXPECT_EQ(back.dataA, k.dataA);
    EXPECT_EQ(back.dataB, k.dataB);
    EXPECT_EQ(back.stale.at(1), QStringLiteral("Kraków"));
    EXPECT_TRUE(QFile::exists(QDir(dir.path()).filePath(QStringLiteral("place.ini"))));
}

// The workbench's filter wraps the statement as it was typed, its closing
// semicolons off; without a filter the statement stands.
TEST(QueryText, TheFilterWrapsTheStatement)
{
    // Closing semicolons and surrounding blanks are trimmed. A filter of blanks counts as no
    // filter, and a real filter wraps the statement as a subquery with the filter as its WHERE.
    const QList<std::array<const char*, 3>> cases = {
        {"SELECT * FROM KartaP;;", "", "SELECT * FROM KartaP"},
        {" SELECT IDPrac FROM KartaP ", "  ", "SELECT IDPrac FROM KartaP"},
        {"SELECT IDPrac FROM KartaP;", "IDPrac > 2", "SELECT * FROM (SELECT IDPrac FROM KartaP) WHERE IDPrac > 2"},
    };
    for (const auto& [sql, filter, expected] : cases)
        EXPECT_EQ(
            queries::filteredStatement(QString::fromUtf8(sql), QString::fromUtf8(filter)), QString::fromUtf8(expected));
}

TEST(ResultFiles, HtmlAndXmlEscapeAndKeepTheirShape)
{
    StatementResult r;
    r.columns = {QStringLiteral("Nazwa"), QStringLiteral("1 kwota<")};
    r.amounts = {false, true};
    // The second row is all nulls, to check how empty cells are drawn.
    r.rows = {{QStringLiteral("<b>&"), 1234.5}, {QVariant(), QVariant()}};
    const QString html = fromWindows1250(queries::htmlTable(r, {}));
    // Cell text and header text are both HTML-escaped inside their FONT elements.
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;b&gt;&amp;</FONT>")));
    EXPECT_TRUE(html.contains(QStringLiteral("1 kwota&lt;</FONT></TH>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<TR bgcolor=#d6efe6 VALIGN=TOP>")));
    // Rows alternate colours, with #d6efe6 for the first row and #BFE7D8 for the second.
    EXPECT_LT(html.indexOf(QStringLiteral("bgcolor=#d6efe6")), html.indexOf(QStringLiteral("bgcolor=#BFE7D8")));
    // The amount 1234.5 is right-aligned and written with a space between thousands and a comma
    // before two decimals: '1 234,50'.
    EXPECT_TRUE(html.contains(QStringLiteral("ALIGN=RIGHT BORDERCOLOR=#993300 ><FONT SIZE=1 FACE=\"Arial CE\" "
                                             "COLOR=#000000>1 234,50")));
    // an empty cell keeps the alignment of the cell before
    EXPECT_TRUE(html.contains(QStringLiteral("bgcolor=#BFE7D8 ALIGN=RIGHT BORDERCOLOR=#993300 ><FONT SIZE=1 "
                                             "FACE=\"Arial CE\" COLOR=#000000><BR>")));

    // Reads the XML back, skipping the root tabelix and each REKORD, so only field elements are
    // listed with their text.
    QXmlStreamReader xml(queries::resultXml(r, QStringLiteral("lista")));
    QStringList elements;
    QStringList texts;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() != QLatin1String("tabelix")
            && xml.name() != QLatin1String("REKORD")) {
            elements << xml.name().toString();
            texts << xml.readElementText();
        }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // Characters not allowed in an XML name become underscores, and a leading digit gets one in
    // front, so '1 kwota<' gives '_1_kwota_'. The escaped text reads back as '<b>&', and the
    // amount keeps its formatting.
    EXPECT_EQ(elements.mid(0, 2), (QStringList{QStringLiteral("Nazwa"), QStringLiteral("_1_kwota_")}));
    EXPECT_EQ(texts.mid(0, 2), (QStringList{QStringLiteral("<b>&"), QStringLiteral("1 234,50")}));
}

TEST(ResultFiles, EmptyResultGivesHeaderOnlyAndRootOnly)
{
    StatementResult r;
    r.columns = {QStringLiteral("A")};
    const QString html = fromWindows1250(queries::htmlPage(r, QStringLiteral("T"), QStringLiteral("H"), {}));
    EXPECT_TRUE(html.contains(QStringLiteral("<TH ")));
    EXPECT_FALSE(html.contains(QStringLiteral("<TR bgcolor")));
    // With no rows, the body has only CRLF between its tags, and the XML has only the declaration,
    // a comment naming the file and an empty root.
    EXPECT_TRUE(html.contains(QStringLiteral("<TBODY>\r\n</TBODY>")));
    const QString xml = fromWindows1250(queries::resultXml(r, QStringLiteral("a")));
    EXPECT_EQ(xml,
        QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1250\"?>\r\n<!-- Nazwa pliku: a.xml -->\r\n"
                       "<tabelix>\r\n</tabelix>\r\n"));
}

TEST(ResultFiles, CrossTableIsAUnitMatrix)
{
    StatementResult r;
    r.columns = {QStringLiteral("Symbol"), QStringLiteral("Ile")};
    r.amounts = {false, false};
    r.rows = {{QStringLiteral("A1"), 3}, {QStringLiteral("B2"), 4}, {QStringLiteral("C3"), 5}};
    QTemporaryDir dir;
    // Each value of the first column becomes a field named P plus the value. Each row then holds 1
    // in the field of its own value and 0 elsewhere.
    const QString path = queries::writeCrossTable(r, dir.filePath(QStringLiteral("krzyz.dbf")));
    const db::DbaseTable t = db::readDbaseFile(path);
    // Four fields: one for the row's value and three for A1, B2 and C3, with the first of these at
    // index 1.
    ASSERT_EQ(t.fields.size(), 4);
    EXPECT_EQ(t.fields.at(1).name, QStringLiteral("PA1"));
    ASSERT_EQ(t.rows.size(), 3);
    const QStringList values = {QStringLiteral("A1"), QStringLiteral("B2"), QStringLiteral("C3")};
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(t.rows.at(row).value(QStringLiteral("POLESPR")).toString(), values.at(row));
        for (int col = 0; col < 3; ++col)
            EXPECT_EQ(t.rows.at(row).value(QStringLiteral("P") + values.at(col)).toDouble(), row == col ? 1.0 : 0.0);
    }
}

TEST(ResultFiles, SaveAndAppendAsTextAndDbase)
{
    StatementResult r;
    r.columns = {QStringLiteral("Nazwisko"), QStringLiteral("Kwota")};
    r.amounts = {false, true};
    r.rows = {{QStringLiteral("Żak"), 10.5}};
    QTemporaryDir dir;
    const QString txt = dir.filePath(QStringLiteral("wynik.txt"));
    // The appending save adds rows only, so the header appears once and the row twice. Values are
    // tab-separated on CRLF lines, and amounts are written plainly as '10.5'.
    queries::saveResult(r, txt, queries::ResultFormat::Text, false);
    queries::saveResult(r, txt, queries::ResultFormat::Text, true);
    EXPECT_EQ(readText(txt), QStringLiteral("Nazwisko\tKwota\r\nŻak\t10.5\r\nŻak\t10.5\r\n"));
    const QString dbf = dir.filePath(QStringLiteral("wynik.dbf"));
    queries::saveResult(r, dbf, queries::ResultFormat::DBase, true);  // appending to nothing writes it
    queries::saveResult(r, dbf, queries::ResultFormat::DBase, true);
    EXPECT_EQ(db::readDbaseFile(dbf).rows.size(), 2);
    StatementResult other = r;
    other.columns = {QStringLiteral("Imie"), QStringLiteral("Kwota")};
    // Appending rows whose columns differ from the file's is refused, and the file keeps its two
    // rows.
    EXPECT_NE(refusalOf([&] { queries::saveResult(other, dbf, queries::ResultFormat::DBase, true); }),
        QStringLiteral("<accepted>"));
    EXPECT_EQ(db::readDbaseFile(dbf).rows.size(), 2);
    // a tab or a line break inside a value splits no cell and no row
    StatementResult multiline = r;
    multiline.rows = {{QStringLiteral("ul. Długa\t5\r\nm. 3"), 1.0}};
    const QString lines = dir.filePath(QStringLiteral("wiersze.txt"));
    queries::saveResult(multiline, lines, queries::ResultFormat::Text, false);
    // The tab becomes a space and CR LF two spaces, so the value gives 'ul. Długa 5  m. 3'. The
    // amount 1.0 is written as '1'.
    EXPECT_EQ(readText(lines), QStringLiteral("Nazwisko\tKwota\r\nul. Długa 5  m. 3\t1\r\n"));
}

TEST_F(Queries, StoredReportRemembersItsParameters)
{
    writeQuery(QStringLiteral("po_id.sql"), QStringLiteral("SELECT Nazwisko FROM KartaP\nWHERE IDPrac = %s"));
    // Adding the file makes a MENU row for the signed-in user, holding the bare file name and, as
    // its text, the name without extension.
    const qint64 id
        = queries::addQueryFile(*demo, home.path(), QDir(home.path()).filePath(QStringLiteral("po_id.sql")));
    queries::MenuRow row = queries::menuRow(*demo, id);
    EXPECT_EQ(row.plikSql, QStringLiteral("po_id.sql"));
    EXPECT_EQ(row.tekst, QStringLiteral("po_id"));
    EXPECT_EQ(row.user, demo->signedInUser().id);
    // The first parameter caption is renamed and stored, so that it appears in the title below.
    row.names.at(0) = QStringLiteral("Numer");
    queries::saveMenuRow(*demo, row);
    // '2' takes the place of the single %s and finds Nowak. It is also stored as the row's
    // remembered first value.
    const StatementResult r
        = queries::runStoredQuery(*demo, ui, home.path(), row, {QStringLiteral("2"), QString(), QString()});
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.rows.at(0).at(0).toString(), QStringLiteral("Nowak"));
    EXPECT_EQ(queries::menuRow(*demo, id).values.at(0), QStringLiteral("2"));
    // The title adds each named parameter with its value in brackets after the query's text.
    EXPECT_EQ(
        queries::storedQueryTitle(row, {QStringLiteral("2"), QString(), QString()}), QStringLiteral("po_id (Numer=2)"));
    EXPECT_EQ(refusalOf([&] { queries::addQueryFile(*demo, home.path(), QStringLiteral("/nie/ma.sql")); }),
        QStringLiteral("Plik /nie/ma.sql nie istnieje!"));

    // a report names a query file, never another file: the company's
    // database is neither read nor overwritten through it
    const QString database = home.directory().companyDatabasePath(QStringLiteral("DEMO"));
    // The company's database path lacks the .sql extension, so it must be refused wherever a query
    // file is expected.
    queries::MenuRow other = row;
    other.plikSql = database;
    const QString notAQuery
        = QStringLiteral("Plik zapytania musi mieć rozszerzenie .sql: %1 - proszę poprawić definicję.").arg(database);
    EXPECT_EQ(refusalOf([&] { queries::saveMenuRow(*demo, other); }), notAQuery);
    // The path is written straight into MENU, past saveMenuRow's check, so running the row and
    // resolving its path must each refuse it as well.
    demo->store().exec(QStringLiteral("UPDATE MENU SET PlikSQL = ? WHERE IDMenu = ?"), {database, id});
    const queries::MenuRow planted = queries::menuRow(*demo, id);
    EXPECT_EQ(refusalOf([&] { queries::runStoredQuery(*demo, ui, home.path(), planted, planted.values); }), notAQuery);
    EXPECT_EQ(refusalOf([&] { queries::queryFilePath(home.path(), planted.plikSql); }), notAQuery);
}

TEST_F(Queries, FindingFilesTwiceAddsEachOnce)
{
    writeQuery(QStringLiteral("nowe.sql"), QStringLiteral("SELECT 1"));
    writeFileChecked(QDir(home.path()).filePath(QStringLiteral("nowe.txt")), "Opis nowego");
    const qsizetype before = queries::allMenuRows(*demo).size();
    ui.answers = {Answer::Yes, Answer::Yes};
    // Only nowe.sql is new. nowe.txt next to it gives the description read into opis, and a second
    // search finds nothing more.
    EXPECT_EQ(queries::findAndAddQueryFiles(*demo, home.path(), ui), 1);  // the starter files are stored already
    EXPECT_EQ(queries::findAndAddQueryFiles(*demo, home.path(), ui), 0);
    const auto rows = queries::allMenuRows(*demo);
    EXPECT_EQ(rows.size(), before + 1);
    const auto added = queries::menuRowOfFile(*demo, QStringLiteral("nowe.sql"));
    ASSERT_TRUE(added);
    EXPECT_EQ(added->opis, QStringLiteral("Opis nowego"));
    ui.answers = {Answer::No};
    // With the answer No, the search adds nothing.
    EXPECT_EQ(queries::findAndAddQueryFiles(*demo, home.path(), ui), 0);
}

TEST_F(Queries, UserMenuShowsOnlyTheUsersShownEntries)
{
    // The demo user starts with four shown entries. Hiding each one through saveMenuRow leaves the
    // menu empty.
    EXPECT_EQ(queries::userMenu(*demo).size(), 4);
    for (auto row : queries::userMenu(*demo)) {
        row.pokaz = false;
        queries::saveMenuRow(*demo, row);
    }
    EXPECT_TRUE(queries::userMenu(*demo).isEmpty());
    EXPECT_EQ(queries::userMenu(*openCompany(home, 2)).size(), 0);  // same user, same hidden rows
}

TEST_F(Queries, GroupOfTwelveGivesTenPages)
{
    for (int i = 1; i <= 12; ++i) {
        // Names run from q01 to q12, zero-padded so they sort in number order.
        const QString name = QStringLiteral("q%1.sql").arg(i, 2, 10, QLatin1Char('0'));
        writeQuery(name, QStringLiteral("SELECT %1 AS Nr, '<b>&' AS Tekst").arg(i));
        queries::MenuRow row
            = queries::menuRow(*demo, queries::addQueryFile(*demo, home.path(), QDir(home.path()).filePath(name)));
        row.grupa = QStringLiteral("Moja grupa");
        row.tekst = QStringLiteral("Zapytanie %1").arg(i);
        queries::saveMenuRow(*demo, row);
    }
    // Twelve rows carry the group, but groupRows returns only kGroupLimit of them.
    EXPECT_EQ(queries::groupRows(*demo, QStringLiteral("Moja grupa")).size(), queries::kGroupLimit);
    // Writes the pages under html/ followed by the group's export stem, with a fixed time for the
    // page constants.
    const QString folder = queries::writeGroupPages(
        *demo, home.path(), ui, QStringLiteral("Moja grupa"), {}, QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
    EXPECT_TRUE(folder.endsWith(QStringLiteral("/html/moja_grupa")));
    const QStringList pages = QDir(folder).entryList({QStringLiteral("zapytanie_*.html")}, QDir::Files);
    // Ten query pages are written, and q11 gets none.
    EXPECT_EQ(pages.size(), 10);
    EXPECT_FALSE(pages.contains(QStringLiteral("zapytanie_11.html")));
    // Next to the pages: an index, a description page, a page named by the stem, and the tbx image
    // with its page.
    for (const char* f : {"indeks.html", "opis.html", "moja_grupa.html", "tbx.bmp", "tbx.html"})
        EXPECT_TRUE(QFile::exists(QDir(folder).filePath(QString::fromLatin1(f)))) << f;
    const QString page = readText(QDir(folder).filePath(QStringLiteral("zapytanie_1.html")));
    EXPECT_TRUE(page.contains(QStringLiteral("FACE=\"Arial\"")));
    EXPECT_TRUE(page.contains(QStringLiteral("&lt;b&gt;&amp;")));
    EXPECT_TRUE(page.contains(QStringLiteral("Powrót na stronę główną")));
}

TEST_F(Queries, OldMenuLayoutKeepsItsEntriesOnUpgrade)
{
    auto& store = demo->store();
    // MENU is rebuilt in the old layout with one entry, and the version is set to 4 before
    // upgradeCompany runs.
    store.exec(QStringLiteral("DROP TABLE MENU"));
    db::TworzTabeleMenu(store, db::MenuLayout::Old);
    store.exec(QStringLiteral("INSERT INTO MENU (IDUzytkownik, Kolej, Tekst, PlikSQL, Pokaz) VALUES (1, 1, 'Stare', "
                              "'stare.sql', 1)"));
    store.exec(QStringLiteral("UPDATE WERSJAF SET Wersja = 4"));
    db::upgradeCompany(store);
    // The upgrade must add the Grupa column and keep the single existing entry.
    EXPECT_TRUE(store.columns(QStringLiteral("MENU")).contains(QStringLiteral("Grupa"), Qt::CaseInsensitive));
    const auto rows = queries::allMenuRows(*demo);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().tekst, QStringLiteral("Stare"));
}

}  // namespace
}  // namespace zelbor::test

#include "queries/list_rtf.h"
#include "reports/rtf_document.h"
#include "reports/rtf_template.h"

namespace zelbor::test {
namespace {

TEST(ListRtf, DataSetsAndTemplateOfAComputedList)
{
    TemporaryProgramDirectory home;
    ScriptedInteraction ui;
    auto demo = openDemoJanuary(home, ui);
    // The request names year 2002, month 1 and list 1, whose rows the test counts in PB200201.
    queries::ListRtfRequest list;
    list.year = 2002;
    list.month = 1;
    list.listId = 1;
    list.details = true;
    list.summary = true;
    const QStringList lines = queries::listTemplateLines(*demo, list);
    EXPECT_EQ(lines.filter(QStringLiteral("\\Scan(D)\\")).size(), 2);  // details, then the summary
    EXPECT_TRUE(lines.join(QLatin1Char('\n')).contains(QStringLiteral("\\fnum(B:BRUTTO)\\")));

    const reports::RtfTemplateData data = queries::listRtfData(*demo, list, QDate(2026, 12, 13));
    // Four data sets: B, at index 1, holds a row per employee on the list, and D, at index 3,
    // holds their entries.
    ASSERT_EQ(data.dataSets.size(), 4);
    const reports::RtfDataSet& b = data.dataSets.at(1);
    const int employees
        = demo->store().scalar(QStringLiteral("SELECT COUNT(*) FROM PB200201 WHERE IDLISTA = 1")).toInt();
    EXPECT_EQ(b.rows.size(), employees);
    // Ogranicz: the health contribution taken differs from the due one
    const qsizetype ub = b.columns.indexOf(QStringLiteral("UbZDR"));
    const qsizetype due = b.columns.indexOf(QStringLiteral("OgraniczKwota"));
    const qsizetype lowered = b.columns.indexOf(QStringLiteral("Ogranicz"));
    // Ogranicz is true exactly when UbZDR and OgraniczKwota differ by more than 0.001, a margin
    // for rounding in the stored amounts.
    for (const auto& row : b.rows)
        EXPECT_EQ(row.at(lowered).toBool(), std::abs(row.at(ub).toDouble() - row.at(due).toDouble()) > 0.001);
    // no zero entries in D; each employee's block holds only his entries
    const reports::RtfDataSet& d = data.dataSets.at(3);
    const qsizetype amount = d.columns.indexOf(QStringLiteral("KwotaC"));
    for (const auto& row : d.rows)
        EXPECT_NE(row.at(amount).toDouble(), 0.0);
    // For each B row the template gives the surname and a colon, then the IDPRAC of each of that
    // employee's D entries followed by a comma, and then a semicolon.
    const QByteArray tpl = "{\\rtf1 \\\\Scan(B)\\\\\\\\B:Nazwisko\\\\:\\\\Scan(D)\\\\\\\\D:IDPRAC\\\\,\\\\endscan\\\\;"
                           "\\\\endscan\\\\}";
    const QString text = reports::rtfPlainText(reports::fillRtfTemplate(reports::readRtf(tpl), data).tokens);
    // Kowalski's block holds his two entries with ID 1. The text must not go on with a 2, which
    // would be another employee's entry.
    EXPECT_TRUE(text.startsWith(QStringLiteral("Kowalski:1,1,"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Kowalski:1,1,2"))) << text.toStdString();
}

}  // namespace
}  // namespace zelbor::test

#include "queries/list_layout.h"

namespace zelbor::test {
namespace {

TEST(ListLayout, StartingLayoutStoredAndPrinted)
{
    TemporaryProgramDirectory home;
    ScriptedInteraction ui;
    auto demo = openDemoJanuary(home, ui);
    const QString path = QDir(home.path()).filePath(QString::fromLatin1(queries::kListLayoutFile));
    queries::ListLayout layout = queries::loadListLayout(path);  // no file yet: the starting layout
    ASSERT_FALSE(layout.columns.isEmpty());
    layout.title = QStringLiteral("Moja lista");
    // Each column gives the field name, the heading text, a number and the sum flag.
    layout.columns = {{QStringLiteral("Nazwisko"), QStringLiteral("Pracownik"), 40, false},
        {QStringLiteral("DOWYPLATY"), QStringLiteral("Do wypłaty"), 25, true}};
    queries::saveListLayout(path, layout);
    const queries::ListLayout back = queries::loadListLayout(path);
    EXPECT_EQ(back.title, QStringLiteral("Moja lista"));
    ASSERT_EQ(back.columns.size(), 2);
    EXPECT_EQ(back.columns.at(1).field, QStringLiteral("DOWYPLATY"));
    EXPECT_TRUE(back.columns.at(1).sum);

    queries::ListRtfRequest list;
    list.year = 2002;
    list.month = 1;
    list.listId = 1;
    // The report takes the layout's title, the summed column is formatted as an amount, and the
    // first group holds a row per employee on list 1.
    const reports::ListReport report = queries::listLayoutReport(*demo, list, back);
    EXPECT_EQ(report.title, QStringLiteral("Moja lista"));
    ASSERT_EQ(report.columns.size(), 2);
    EXPECT_EQ(report.columns.at(1).format, reports::CellFormat::Amount);
    EXPECT_TRUE(report.columns.at(1).sum);
    EXPECT_EQ(report.groups.first().rows.size(),
        demo->store().scalar(QStringLiteral("SELECT COUNT(*) FROM PB200201 WHERE IDLISTA = 1")).toInt());
    // The offered fields include computed ones such as OgraniczKwota.
    EXPECT_TRUE(queries::listLayoutFields(*demo, list).contains(QStringLiteral("OgraniczKwota")));

    queries::ListLayout wrong = back;
    wrong.columns.append({QStringLiteral("NieMa"), QStringLiteral("x"), 10, false});
    // A layout naming a field the list lacks is refused, with that field's name in the message.
    EXPECT_EQ(refusalOf([&] { queries::listLayoutReport(*demo, list, wrong); }),
        QStringLiteral("Wzorzec listy płac: lista nie ma pola NieMa."));
    writeFileChecked(path, "nie wzorzec");
    // A file that is not a layout is refused on load rather than read as an empty layout.
    EXPECT_NE(refusalOf([&] { queries::loadListLayout(path); }), QStringLiteral("<accepted>"));
}

}  // namespace
}  // namespace zelbor::test
