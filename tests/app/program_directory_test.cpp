/*
 * Checks ProgramDirectory, which owns the program home folder, its program database and the
 * company folders, and checks the DEMO template company that init supplies. The tests cover
 * reading past an interrupted writer, a second init that changes no file, and the tables and
 * starting rows the template holds. They also cover that the template stores no empty texts, the
 * passwordless first user, and which company symbols CompanySession::open and checkCompanySymbol
 * accept.
 */
#include "app/company_session.h"
#include "app/program_directory.h"
#include "common/error.h"
#include "db/table_catalog.h"
#include "test_support.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelbor::test {
namespace {

// SHA-256 of a file's whole content, used to show that init rewrites nothing on a second run.
QByteArray fileHash(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// A writer stopped in the middle of a transaction leaves a journal that
// only a writing connection can roll back: reading the company list then
// still works, and the interrupted change is gone.
TEST(ProgramDirectory, ReadsPastAWriterStoppedInTheMiddle)
{
    QTemporaryDir dir;
    const app::ProgramDirectory first(dir.filePath(QStringLiteral("a")));
    first.init();
    const QString name = QStringLiteral("writer");
    {
        // A raw SQLite connection under its own name, separate from any the program opens, acts as
        // the writer that will be cut off.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(first.programDatabasePath());
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE Wypelnienie (Tekst TEXT)")));
        // 2000 rows of 500-character zero-padded text, about 1,000,000 bytes, so the later update
        // touches far more pages than the one-page cache holds.
        ASSERT_TRUE(
            q.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                                  "INSERT INTO Wypelnienie SELECT printf('%0500d', i) FROM n")));
        // a tiny cache spills the changed pages into the file before the commit
        ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA cache_size = 1")));
        ASSERT_TRUE(q.exec(QStringLiteral("BEGIN")));
        ASSERT_TRUE(q.exec(QStringLiteral("UPDATE Wypelnienie SET Tekst = 'x' || Tekst")));
        // The change to the company list that must not survive: companies() below must not show
        // this name.
        ASSERT_TRUE(q.exec(QStringLiteral("UPDATE PARAM SET NazwaFirmy = 'przerwane'")));
        // the files as a killed process leaves them
        const QString copied = dir.filePath(QStringLiteral("b"));
        QDir().mkpath(copied);
        // Copies both the database and its -journal file while BEGIN is still in force.
        for (const QString& suffix : {QString(), QStringLiteral("-journal")}) {
            ASSERT_TRUE(QFile::copy(first.programDatabasePath() + suffix,
                QDir(copied).filePath(QFileInfo(first.programDatabasePath()).fileName() + suffix)))
                << suffix.toStdString();
        }
        // Only the copy keeps the unfinished change; the original is rolled back and closed.
        q.exec(QStringLiteral("ROLLBACK"));
        db.close();
    }
    // Called after the block so no QSqlDatabase handle to the connection remains, as Qt requires
    // before removing it.
    QSqlDatabase::removeDatabase(name);

    const app::ProgramDirectory stopped(dir.filePath(QStringLiteral("b")));
    // A ProgramDirectory on the copy, with no init call, reads the company list straight from the
    // interrupted pair.
    const auto companies = stopped.companies();
    ASSERT_FALSE(companies.isEmpty());
    EXPECT_NE(companies.first().nazwaFirmy, QStringLiteral("przerwane"));
    // The journal is gone after reading, so the rollback was carried out on the file, not merely
    // read around.
    EXPECT_FALSE(QFile::exists(stopped.programDatabasePath() + QStringLiteral("-journal")));
}

TEST(ProgramDirectory, InitCreatesTheDirectoryOnceAndThenChangesNothing)
{
    QTemporaryDir dir;
    const app::ProgramDirectory directory(dir.filePath(QStringLiteral("Zelbor")));
    // Before init the folder is not set up; the first init reports true for creating it.
    EXPECT_FALSE(directory.isInitialised());
    EXPECT_TRUE(directory.init());
    EXPECT_TRUE(directory.isInitialised());
    const QByteArray program = fileHash(directory.programDatabasePath());
    const QByteArray demo = fileHash(directory.companyDatabasePath(QStringLiteral("DEMO")));

    // A second init returns false, and both databases hash the same as before.
    EXPECT_FALSE(directory.init());
    EXPECT_EQ(fileHash(directory.programDatabasePath()), program);
    EXPECT_EQ(fileHash(directory.companyDatabasePath(QStringLiteral("DEMO"))), demo);
    // nothing temporary is left behind; the supplied files are in place
    EXPECT_EQ(QDir(directory.home()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        (QStringList{QStringLiteral("bez_rachunku.sql"), QStringLiteral("bez_rachunku.txt"), QStringLiteral("DEMO"),
            QStringLiteral("KEDU.dpn"), QStringLiteral("KEDU.dps"), QStringLiteral("KEDU.nag"),
            QStringLiteral("KEDU.sto"), QStringLiteral("lista_plac_wzorzec.rtf"),
            QStringLiteral("placa_wg_skladnikow.sql"), QStringLiteral("placa_wg_skladnikow.txt"),
            QStringLiteral("pracownicy_wg_dzialow.sql"), QStringLiteral("pracownicy_wg_dzialow.txt"),
            QStringLiteral("skladki_wg_miesiecy.sql"), QStringLiteral("skladki_wg_miesiecy.txt"),
            QStringLiteral("swiadectwo_pracy.rtf"), QStringLiteral("tbx.bmp"), QStringLiteral("tbx.html"),
            QStringLiteral("wniosek_urlopowy.rtf"), QStringLiteral("zaswiadczenie_o_zatrudnieniu.rtf"),
            QStringLiteral("zelbor.sqlite")}));

    const auto companies = directory.companies();
    ASSERT_EQ(companies.size(), 1);
    EXPECT_EQ(companies.first().firma, QStringLiteral("DEMO"));
    // The only company is DEMO, with settlement period December 2001.
    EXPECT_EQ(companies.first().mcks, 12);
    EXPECT_EQ(companies.first().rokks, 2001);
}

class TemplateCompany : public ::testing::Test
{
protected:
    TemporaryProgramDirectory home;
    // Opened as demo in lower case; CarriesEveryTemplateTable shows the session still reports
    // DEMO.
    std::unique_ptr<app::CompanySession> demo = app::CompanySession::open(home.directory(), QStringLiteral("demo"));

    int count(const QString& sql) const { return demo->store().scalar(sql).toInt(); }
};

TEST_F(TemplateCompany, CarriesEveryTemplateTable)
{
    // Every table the catalogue lists for a template company must exist in DEMO.
    for (const auto& table : db::catalog::templateCompanyTables())
        EXPECT_TRUE(demo->store().tableExists(table.name)) << table.name.toStdString();
    EXPECT_EQ(demo->firma(), QStringLiteral("DEMO"));
    EXPECT_FALSE(demo->isReadOnly());
}

TEST_F(TemplateCompany, HoldsTheStartingDataOfACompany)
{
    const std::vector<std::pair<const char*, int>> minimum
        = {{"TabTypS", 10}, {"TabTypL", 2}, {"GrOpis", 5}, {"Grupy", 12}, {"POLA", 20}, {"PolaG", 5}, {"TabAB", 9},
            {"TabEtat", 2}, {"TABUS", 3}, {"Banki", 3}, {"SYMZUS", 3}, {"SKLZUS", 8}, {"SKLPOD", 3}, {"SKLADNIK", 10},
            {"KartaP", 5}, {"TabListy", 2}, {"ListPrac", 5}, {"SKLADP", 10}, {"UZYTKOWN", 2}, {"DNIROB", 12},
            {"TabDzial", 1}, {"TabGrZaw", 1}, {"TABODDZ", 1}, {"TabWyd", 1}};
    // These are lower bounds per table; Grupy and TabAB are then checked exactly.
    for (const auto& [table, rows] : minimum)
        EXPECT_GE(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table))), rows) << table;
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Grupy")), 12);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TabAB")), 9);
    // the basic ZUS sets and tax types
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SYMZUS WHERE SYMBOL IN ('ZUS', 'ZUSUZ')")), 2);
    EXPECT_GE(count(QStringLiteral("SELECT COUNT(*) FROM SYMZUS WHERE SYMBOL LIKE '%REF%'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SKLPOD WHERE Symbol IN ('PD', 'R20', 'R50')")), 3);
    // the 2002 rates
    EXPECT_NEAR(demo->store()
                    .scalar(QStringLiteral("SELECT SUM(Proc1) FROM SKLZUS WHERE Symbol = 'ZUS' AND PlaciPracownik = 1"))
                    .toDouble(),
        0.1871, 1e-12);
    // The rows with PlaciPracownik = 0 must sum to five rates, 0.0976 + 0.065 + 0.0162 + 0.0245 +
    // 0.0008 = 0.2041, to within 1e-12.
    EXPECT_NEAR(demo->store()
                    .scalar(QStringLiteral("SELECT SUM(Proc1) FROM SKLZUS WHERE Symbol = 'ZUS' AND PlaciPracownik = 0"))
                    .toDouble(),
        0.0976 + 0.065 + 0.0162 + 0.0245 + 0.0008, 1e-12);
    // The comparisons below are exact, so each stored threshold and rate must read back as the
    // very double in the literal; the second threshold, 74048, is twice the first, 37024.
    QSqlQuery pd = demo->store().exec(QStringLiteral(
        "SELECT Prog1, Proc1, Prog2, Proc2, Proc3, ProcUbZ, ZaokP, ZaokWyn, ZaokPod FROM SKLPOD WHERE Symbol = 'PD'"));
    ASSERT_TRUE(pd.next());
    EXPECT_EQ(pd.value(0).toDouble(), 37024);
    EXPECT_EQ(pd.value(1).toDouble(), 0.19);
    EXPECT_EQ(pd.value(2).toDouble(), 74048);
    EXPECT_EQ(pd.value(3).toDouble(), 0.30);
    EXPECT_EQ(pd.value(4).toDouble(), 0.40);
    EXPECT_EQ(pd.value(5).toDouble(), 0.0775);
    EXPECT_EQ(pd.value(6).toInt(), 1);
    EXPECT_EQ(pd.value(7).toDouble(), 1);
    EXPECT_EQ(pd.value(8).toDouble(), 0.1);
    // every component names a type, tax type and ZUS set that exist
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SKLADNIK S WHERE NOT EXISTS "
                                   "(SELECT 1 FROM TabTypS T WHERE T.Symbol = S.TypSkl)")),
        0);
    // A NULL tax or ZUS symbol is allowed; only a named one must exist in SKLPOD or SYMZUS.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SKLADNIK S WHERE S.SymbolPodatku IS NOT NULL AND NOT EXISTS "
                                   "(SELECT 1 FROM SKLPOD P WHERE P.Symbol = S.SymbolPodatku)")),
        0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SKLADNIK S WHERE S.SymbolZUS IS NOT NULL AND NOT EXISTS "
                                   "(SELECT 1 FROM SYMZUS Z WHERE Z.SYMBOL = S.SymbolZUS)")),
        0);
    // template entries name existing lists, employees and components
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SKLADP P WHERE NOT EXISTS (SELECT 1 FROM SKLADNIK S WHERE "
                                   "S.IDSkladnik = P.IDSKLADNIK) OR NOT EXISTS (SELECT 1 FROM ListPrac L WHERE "
                                   "L.IDLISTA = P.IDLISTA AND L.IDPRAC = P.IDPRAC)")),
        0);
    // both transfer and cash employees
    EXPECT_GE(count(QStringLiteral("SELECT COUNT(*) FROM KartaP WHERE Narachun = 'T' AND Rachunek LIKE '%-%'")), 2);
    EXPECT_GE(count(QStringLiteral("SELECT COUNT(*) FROM KartaP WHERE Narachun = 'N'")), 1);
}

TEST_F(TemplateCompany, StoresNoEmptyTexts)
{
    auto& store = demo->store();
    // Tables listed for the program location are checked through the same store as the company's.
    for (auto location : {db::TableLocation::Company, db::TableLocation::Program}) {
        for (const auto& table : store.tables(location)) {
            for (const auto& column : store.columns(table)) {
                // Casting to TEXT lets one query catch an empty string in a column of any declared
                // type; NULL does not compare equal to '' and is not counted.
                const int empty
                    = store
                          .scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE CAST(\"%2\" AS TEXT) = ''")
                                      .arg(table, column))
                          .toInt();
                EXPECT_EQ(empty, 0) << table.toStdString() << "." << column.toStdString();
            }
        }
    }
}

TEST_F(TemplateCompany, FirstUserSignsInWithoutPassword)
{
    // firstUserWithoutPassword finds a user in the template, and that user must have the highest
    // priority, 0.
    const auto user = app::firstUserWithoutPassword(demo->store());
    ASSERT_TRUE(user);
    EXPECT_EQ(user->priorytet, 0);
    // Any stored password must be an Argon2 encoded hash, recognised by its $argon2 prefix, or
    // NULL.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM UZYTKOWN WHERE Haslo IS NOT NULL AND Haslo NOT LIKE '$argon2%'")),
        0);
}

TEST(CompanySession, UnknownCompanyIsRefused)
{
    TemporaryProgramDirectory home;
    EXPECT_EQ(refusalOf([&] { app::CompanySession::open(home.directory(), QStringLiteral("NIEMA")); }),
        QStringLiteral("Nie ma firmy o symbolu: NIEMA."));
    // A relative path that would reach DEMO's folder is refused with the same not-found message as
    // an unknown symbol.
    EXPECT_EQ(refusalOf([&] { app::CompanySession::open(home.directory(), QStringLiteral("../DEMO")); }),
        QStringLiteral("Nie ma firmy o symbolu: ../DEMO."));
}

TEST(CompanySymbol, OnlySafeFolderNamesAreAccepted)
{
    // Letters beyond ASCII, digits, underscore and hyphen are accepted.
    for (const char* good : {"DEMO", "Firma_1", "ABC-2", "Łódź", "x"})
        EXPECT_TRUE(app::checkCompanySymbol(QString::fromUtf8(good)).isEmpty()) << good;
    // Refused: empty, dot names, dots inside, either slash, whitespace, and 26 letters, one more
    // than the 25 accepted below.
    for (const char* bad : {"", "..", ".", "a.b", "a/b", "a\\b", "../x", "a b", "x\ny", "abcdefghijklmnopqrstuvwxyz"})
        EXPECT_FALSE(app::checkCompanySymbol(QString::fromUtf8(bad)).isEmpty()) << bad;
    EXPECT_TRUE(app::checkCompanySymbol(QString(25, QLatin1Char('A'))).isEmpty());
}

}  // namespace
}  // namespace zelbor::test
