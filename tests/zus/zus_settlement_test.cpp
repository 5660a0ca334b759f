/*
 * Tests the monthly ZUS settlement built from the annual register's year table ROK2002. It covers
 * the per-person rows of each report, the declaration's totals, and writing documents one per file
 * or as a single set. It also covers the list preview, the upgrade of an old declaration template,
 * and the reduced health contributions. Tests change ROK2002, TabListy, KartaP and the Kedu tables
 * directly, then read the results back through PrzygotujDane, declarationTotals, TworzDokumenty
 * and TworzZestaw. request() builds a request for January 2002 with the declaration date of 10
 * February 2002; tests change the month or overwrite on the returned copy.
 */
#include "annual/annual_copy.h"
#include "app/company_session.h"
#include "common/char_conversion.h"
#include "db/sql_script.h"
#include "db/store.h"
#include "payroll/list_computation.h"
#include "payroll/list_generation.h"
#include "test_support.h"
#include "zus/reduced_contributions.h"
#include "zus/zus_settlement.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <functional>

#include <gtest/gtest.h>

namespace zelbor::test {
namespace {

using zus::ZusDocument;

// DEMO's two lists of January 2002 (list 1 on employment contracts with
// the code 011000, list 2 on civil contracts with 041100, both "RCA")
// computed and copied to the annual register.
class Settlement : public ::testing::Test
{
protected:
    // Returns one value from DEMO's store, with the parameters bound in order.
    QVariant scalar(const QString& sql, const QVariantList& params = {}) const
    {
        return demo->store().scalar(sql, params);
    }

    // Returns the rows of one report kind for January 2002, each a map keyed by column name such
    // as IDPrac and KodXXX.
    QList<QVariantMap> persons(const QString& kind) const { return zus::PrzygotujDane(*demo, 2002, 1, kind); }

    // Reads the whole file as Windows-1250, or returns an empty string when it cannot be opened.
    QString text(const QString& path) const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? fromWindows1250(f.readAll()) : QString();
    }

    zus::SettlementRequest request(QList<ZusDocument> documents) const
    {
        zus::SettlementRequest r;
        r.year = 2002;
        r.month = 1;
        r.documents = std::move(documents);
        r.dates.declaration = QDate(2002, 2, 10);
        return r;
    }

    TemporaryProgramDirectory home;
    ScriptedInteraction ui;
    std::unique_ptr<app::CompanySession> demo = openDemoJanuary(home, ui, {{1, 2}, true, false, true});
};

// One row per employee and list code; the code is the list's, else the
// card's own; a row without any contribution makes none; a list without a
// report symbol feeds no report but counts in the declaration's totals.
TEST_F(Settlement, PersonRowsFollowTheListCodesAndContributions)
{
    // employee 1 paid on list 2 as well: two rows, one per list code
    demo->store().exec(QStringLiteral("DELETE FROM ROK2002 WHERE IDLISTA = 2 AND IDPRAC = 1"));
    // The delete comes first, so employee 1 has exactly one list 2 row. Its contributions are
    // non-zero so that it counts.
    demo->store().exec(QStringLiteral("INSERT INTO ROK2002 (IDPRAC, IDLISTA, ZUSPR, UbZDR, FP, MCpl, ROKpl, MCks, "
                                      "ROKks) VALUES (1, 2, 10.5, 7.2, 2.45, 1, 2002, 1, 2002)"));
    const auto rca = persons(QStringLiteral("RCA"));
    QStringList codesOfFirst;
    // Codes are collected in row order: list 1's code comes first, then list 2's.
    for (const QVariantMap& row : rca) {
        if (row.value(QStringLiteral("IDPrac")).toLongLong() == 1)
            codesOfFirst << row.value(QStringLiteral("KodXXX")).toString();
    }
    EXPECT_EQ(codesOfFirst, (QStringList{QStringLiteral("011000"), QStringLiteral("041100")}));
    // The test's own count of employee/list pairs paid in January with a positive sum of the four
    // contributions. The '/' keeps pairs apart that plain concatenation would merge: 11||2 and
    // 1||12 both give "112", while "11/2" and "1/12" differ.
    const int yearRows = scalar(QStringLiteral("SELECT COUNT(DISTINCT IDPRAC || '/' || IDLISTA) FROM ROK2002 WHERE "
                                               "MCpl = 1 AND ROKpl = 2002 AND (COALESCE(UbZDR,0)+COALESCE(ZUSPR,0)+"
                                               "COALESCE(ZUSZP,0)+COALESCE(REFUND,0)) > 0"))
                             .toInt();
    EXPECT_EQ(rca.size(), yearRows);  // both lists carry a code of their own

    // list 2 without its own code: its people take the code of their card
    demo->store().exec(QStringLiteral("UPDATE TabListy SET KODZUS = NULL WHERE IdLista = 2"));
    // Every card gets the code 012000; with list 2's code removed, at least one row must carry the
    // card's code.
    demo->store().exec(QStringLiteral("UPDATE KartaP SET KodPrac = '012000'"));
    bool cardCode = false;
    for (const QVariantMap& row : persons(QStringLiteral("RCA")))
        cardCode |= row.value(QStringLiteral("KodXXX")).toString() == QLatin1String("012000");
    EXPECT_TRUE(cardCode);

    // a year-table row without contributions makes no row
    demo->store().exec(QStringLiteral("UPDATE TabListy SET Symbol = 'RNA' WHERE IdLista = 2"));
    // A NULL ZUSZP counts as zero like the others, so list 2's rows carry no contribution and the
    // RNA report is empty.
    demo->store().exec(QStringLiteral("UPDATE ROK2002 SET UbZDR = 0, ZUSPR = 0, ZUSZP = NULL, REFUND = 0, Zrodz = 0, "
                                      "Zwych = 0, Zpiel = 0 WHERE IDLISTA = 2"));
    EXPECT_TRUE(persons(QStringLiteral("RNA")).isEmpty());

    // a list without a report symbol: in no report, in the totals
    demo->store().exec(QStringLiteral("UPDATE TabListy SET Symbol = NULL WHERE IdLista = 1"));
    // List 1 has no symbol and list 2 now feeds RNA, so no RCA rows are left.
    EXPECT_TRUE(persons(QStringLiteral("RCA")).isEmpty());
    const QVariantMap totals = zus::declarationTotals(*demo, 2002, 1);
    // The totals still include every January row. TOTAL gives 0.0 on no rows, so the check below
    // that WynNaj is positive stops 0 = 0 from passing.
    EXPECT_DOUBLE_EQ(totals.value(QStringLiteral("WynNaj")).toDouble(),
        scalar(QStringLiteral("SELECT TOTAL(FP) FROM ROK2002 WHERE ROKpl = 2002 AND MCpl = 1")).toDouble());
    EXPECT_GT(totals.value(QStringLiteral("WynNaj")).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(totals.value(QStringLiteral("WynSred")).toDouble(),
        scalar(QStringLiteral("SELECT TOTAL(FGSS) FROM ROK2002 WHERE ROKpl = 2002 AND MCpl = 1")).toDouble());
}

TEST_F(Settlement, MonthNotCopiedIsEmptyAndAMissingYearIsTheWindowsError)
{
    // The lambda is called at once to build a February request, a month never copied to the
    // register.
    const auto february = zus::TworzDokumenty(*demo, home.directory(), [&] {
        auto r = request({ZusDocument::RCA, ZusDocument::RSA});
        r.month = 2;
        return r;
    }());
    // Each requested report gets its own "no data" line in the summary, and no file is written.
    EXPECT_EQ(february.summary.mid(0, 3),
        (QStringList{QStringLiteral("Wyeksportowano następujące dokumenty:"),
            QStringLiteral("  - raport ZUSRCA nie został utworzony - brak danych"),
            QStringLiteral("  - raport ZUSRSA nie został utworzony - brak danych")}));
    EXPECT_TRUE(february.files.isEmpty());
    // A year without a table is refused with the same message from both the person rows and the
    // list preview.
    EXPECT_EQ(
        refusalOf([&] { zus::PrzygotujDane(*demo, 2003, 1, QStringLiteral("RCA")); }), zus::settlementFailureMessage());
    EXPECT_EQ(refusalOf([&] { zus::PrzygotujListy(*demo, 2003, 1, QStringLiteral("RSA")); }),
        zus::settlementFailureMessage());
}

TEST_F(Settlement, DocumentsOfTheirOwnWithTheSummary)
{
    // Requested as RSA, RCA, DRA, RZA, yet the summary lists DRA, RCA, RZA, RSA. RZA has no data,
    // so there are three files, and RCA's is the second.
    const auto result = zus::TworzDokumenty(
        *demo, home.directory(), request({ZusDocument::RSA, ZusDocument::RCA, ZusDocument::DRA, ZusDocument::RZA}));
    const int rows = static_cast<int>(persons(QStringLiteral("RCA")).size());
    EXPECT_EQ(result.summary.mid(0, 5),
        (QStringList{QStringLiteral("Wyeksportowano następujące dokumenty:"), QStringLiteral("  - deklarację ZUSDRA"),
            QStringLiteral("  - raport miesięczny ZUSRCA (%1 rek.)").arg(rows),
            QStringLiteral("  - raport ZUSRZA nie został utworzony - brak danych"),
            QStringLiteral("  - raport miesięczny ZUSRSA (%1 rek.)")
                .arg(zus::PrzygotujDaneRSA(*demo, 2002, 1).size())}));
    EXPECT_EQ(result.summary.at(7), home.path());  // the program directory: no Płatnik folder in DEMO
    EXPECT_EQ(result.summary.last(), QStringLiteral("dostępne są w pomocy programu."));
    const QString rca = QDir(home.path()).filePath(QStringLiteral("20020101ZUSRCA dla DEMO.kdu"));
    ASSERT_EQ(result.files.size(), 3);
    EXPECT_EQ(result.files.at(1), rca);
    const QString written = text(rca);
    EXPECT_EQ(written.count(QStringLiteral("<III>\r\n")), rows);
    EXPECT_TRUE(written.contains(QStringLiteral("<I>\r\n01012002\r\n</I>")));
    EXPECT_TRUE(written.contains(QStringLiteral("<IV>\r\n10022002\r\n</IV>")));

    // An empty request yields only the hint and no files.
    const auto nothing = zus::TworzDokumenty(*demo, home.directory(), request({}));
    EXPECT_EQ(nothing.summary.first(), QStringLiteral("Nie zaznaczono żadnych raportów do eksportowania."));
    EXPECT_TRUE(nothing.files.isEmpty());
}

// A set carries the month's FP and FGSS sums in the declaration, in place
// of the parameters' stored values, which stay as they were.
TEST_F(Settlement, SetCarriesTheMonthsTotals)
{
    // Read beforehand, to show that writing the set leaves PARAM's stored FP unchanged.
    const double storedFp = scalar(QStringLiteral("SELECT WynNaj FROM PARAM WHERE Firma = 'DEMO'")).toDouble();
    auto r = request({ZusDocument::DRA, ZusDocument::RCA});
    // With overwrite set, the set file is written anew.
    r.overwrite = true;
    const auto result = zus::TworzZestaw(*demo, home.directory(), r);
    const QString set = QDir(home.path()).filePath(QStringLiteral("20020101Deklaracja za 2002-01.kdu"));
    EXPECT_EQ(result.setFile, set);
    // Amounts in block VII are ten digits in grosze, and the third field is their sum: 44007 +
    // 1342 = 45349.
    const QString written = text(set);
    // the funds' block of the declaration: FP 440,07, FGŚP 13,42
    EXPECT_TRUE(written.contains(QStringLiteral("<VII>\r\n0000044007\r\n0000001342\r\n0000045349\r\n</VII>")))
        << written.toStdString();
    EXPECT_TRUE(written.endsWith(QStringLiteral("</KEDU>\r\n")));
    // Two documents share one KEDU frame.
    EXPECT_EQ(written.count(QStringLiteral("<KEDU>")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT WynNaj FROM PARAM WHERE Firma = 'DEMO'")).toDouble(), storedFp);

    zus::TworzZestaw(*demo, home.directory(), request({ZusDocument::DRA}));  // appended, not overwritten
    // One DRA document from each of the two calls.
    EXPECT_EQ(text(set).count(QStringLiteral("<ZUSDRA.DP>")), 2);
}

// DEMO's declaration of January 2002, byte for byte, against the file
// written by hand from the form's blocks and the register's sums; a month
// the register does not hold gives no declaration at all.
TEST_F(Settlement, TheDeclarationOfTheMonthAndNoneOfAnEmptyMonth)
{
    // Compared byte for byte with a file kept in the test data.
    const auto result = zus::TworzDokumenty(*demo, home.directory(), request({ZusDocument::DRA}));
    const QString dra = QDir(home.path()).filePath(QStringLiteral("20020101ZUSDRA dla DEMO.kdu"));
    ASSERT_EQ(result.files, QStringList{dra});
    QFile written(dra);
    QFile expected(testDataPath(QStringLiteral("kedu/demo_dra_2002_01.kdu")));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly)) << expected.fileName().toStdString();
    EXPECT_EQ(written.readAll(), expected.readAll());

    // Writing separately and writing as a set must both leave February without a declaration and
    // without any file.
    for (const bool set : {false, true}) {
        auto r = request({ZusDocument::DRA});
        r.month = 2;
        r.overwrite = true;
        const auto february
            = set ? zus::TworzZestaw(*demo, home.directory(), r) : zus::TworzDokumenty(*demo, home.directory(), r);
        EXPECT_EQ(february.summary.mid(0, 2),
            (QStringList{QStringLiteral("Wyeksportowano następujące dokumenty:"),
                QStringLiteral("  - deklaracja ZUSDRA nie została utworzona - brak danych")}));
        EXPECT_TRUE(february.files.isEmpty());
        EXPECT_TRUE(february.setFile.isEmpty());
    }
    EXPECT_FALSE(QFile::exists(QDir(home.path()).filePath(QStringLiteral("20020201ZUSDRA dla DEMO.kdu"))));
    EXPECT_FALSE(QFile::exists(QDir(home.path()).filePath(QStringLiteral("20020201Deklaracja za 2002-02.kdu"))));
}

// The declaration's sums are the sums of the personal reports' blocks of
// the same month: DEMO's month, a benefit refunded, a person on two codes.
TEST_F(Settlement, TheDeclarationSumsThePersonalReports)
{
    // Each pair is a declaration total key and the person-row key it must sum; here the two names
    // match.
    const char* const paired[][2]
        = {{"FePR", "FePR"}, {"FeZP", "FeZP"}, {"FrPR", "FrPR"}, {"FrZP", "FrZP"}, {"FcPR", "FcPR"}, {"FwZP", "FwZP"},
            {"UbZDR", "UbZDR"}, {"ZASILKI", "ZASILKI"}, {"REFUND", "REFUND"}, {"FP", "FP"}, {"FGSS", "FGSS"}};
    // The fixtures build on one another: none, then a benefit refunded in full to employee 2, then
    // a second list row giving employee 1 another code. The totals are checked after each step.
    const std::function<void()> fixtures[] = {
        [] {},
        [&] {
            demo->store().exec(QStringLiteral(
                "UPDATE ROK2002 SET ZASILKI = 312.4, REFUND = COALESCE(REFUND, 0) + 312.4 WHERE IDPRAC = 2"));
        },
        [&] {
            demo->store().exec(QStringLiteral("INSERT INTO ROK2002 (IDPRAC, IDLISTA, FePR, FeZP, UbZDR, FP, MCpl, "
                                              "ROKpl, MCks, ROKks) VALUES (1, 2, 19.52, 19.52, 7.2, 2.45, 1, 2002, "
                                              "1, 2002)"));
        },
    };
    for (const auto& fixture : fixtures) {
        fixture();
        const QVariantMap totals = zus::declarationTotals(*demo, 2002, 1);
        const auto rows = persons(QStringLiteral("RCA"));
        QSet<qint64> people;
        for (const QVariantMap& row : rows)
            people.insert(row.value(QStringLiteral("IDPrac")).toLongLong());
        // Insured persons are counted as distinct employees, so employee 1 on two rows counts
        // once.
        EXPECT_EQ(totals.value(QStringLiteral("LiczbaUbezp")).toInt(), people.size());
        for (const auto& [declared, reported] : paired) {
            double sum = 0;
            for (const QVariantMap& row : rows)
                sum += row.value(QString::fromLatin1(reported)).toDouble();
            EXPECT_NEAR(totals.value(QString::fromLatin1(declared)).toDouble(), sum, 0.001) << declared;
        }
        const double social = totals.value(QStringLiteral("SklRazem")).toDouble();
        // The amount due is the social total plus health, FP and FGSS, minus the refund.
        EXPECT_NEAR(totals.value(QStringLiteral("DoZaplaty")).toDouble(),
            social + totals.value(QStringLiteral("UbZDR")).toDouble() + totals.value(QStringLiteral("FP")).toDouble()
                + totals.value(QStringLiteral("FGSS")).toDouble() - totals.value(QStringLiteral("REFUND")).toDouble(),
            0.001);
    }
}

// A company kept the declaration template supplied before (FP and FGŚP
// under the names of two parameters, no contributions): the upgrade gives
// it the whole form; a template the company changed stays its own.
TEST_F(Settlement, TheUpgradeGivesAnOldDeclarationTemplateTheWholeForm)
{
    // The old form has four blocks; block III holds FP and FGŚP under the parameter names WynNaj
    // and WynSred.
    const QString oldTemplate = QStringLiteral(
        "INSERT INTO Kedu_B (IDF, IDB, POZB, NAGB, STOPB, OPISB, ILEPOZ) VALUES "
        "(1, 11, 'I', '<I>', '</I>', 'Dane organizacyjne', 1), (1, 12, 'II', '<II>', '</II>', 'Płatnik', 1), "
        "(1, 13, 'III', '<III>', '</III>', 'FP i FGŚP', 1), (1, 14, 'IV', '<IV>', '</IV>', 'Oświadczenie', 1);\n"
        "INSERT INTO Kedu_C (IDF, IDB, IDP, DLUGOSC, WDANE, WSPACJE, WARTOSCDOM, FORMAT, POLE, WZERA) VALUES "
        "(1, 11, 1101, 8, 0, 0, NULL, 'IDENTYFIK', 'MCpl', 0), (1, 11, 1102, 1, 1, 0, '0', NULL, NULL, 0), "
        "(1, 12, 1201, 10, 0, 0, NULL, 'KOD', 'NIP', 0), (1, 12, 1202, 14, 0, 0, NULL, 'KOD', 'REGON', 0), "
        "(1, 12, 1203, 11, 0, 0, NULL, NULL, 'PESEL', 0), (1, 12, 1204, 31, 0, 0, NULL, NULL, 'NazwaSkr', 0), "
        "(1, 12, 1205, 31, 0, 0, NULL, NULL, 'Nazwisko', 0), (1, 12, 1206, 22, 0, 0, NULL, NULL, 'Imie1', 0), "
        "(1, 13, 1301, 15, 0, 0, NULL, NULL, 'WynNaj', 0), (1, 13, 1302, 15, 0, 0, NULL, NULL, 'WynSred', 0), "
        "(1, 14, 1401, 8, 0, 0, NULL, 'DDMMRRRR', 'DataDeklar', 0), (1, 14, 1402, 10, 0, 1, NULL, NULL, NULL, 0)");
    // Replaces template IDF 1 with the old one and optionally changes one field as a company
    // might. It sets the version to 7 and reopens DEMO so that opening runs the upgrade. It
    // returns how many blocks IDF 1 has afterwards.
    auto oldCompany = [&](bool changedByTheCompany) {
        auto& store = demo->store();
        store.exec(QStringLiteral("DELETE FROM Kedu_C WHERE IDF = 1"));
        store.exec(QStringLiteral("DELETE FROM Kedu_B WHERE IDF = 1"));
        db::runScript(store, oldTemplate);
        if (changedByTheCompany)
            store.exec(QStringLiteral("UPDATE Kedu_C SET POLE = 'Tel' WHERE IDP = 1203"));
        store.exec(QStringLiteral("UPDATE WERSJAF SET Wersja = 7"));
        // The old session is released before a new one opens the same directory.
        demo.reset();
        demo = openCompany(home);
        return demo->store().scalar(QStringLiteral("SELECT COUNT(*) FROM Kedu_B WHERE IDF = 1")).toInt();
    };
    // The untouched old template becomes the whole form of nine blocks, with field 1801 taking
    // DoZaplaty. The changed one keeps its four blocks.
    EXPECT_EQ(oldCompany(false), 9);
    EXPECT_EQ(demo->store().scalar(QStringLiteral("SELECT POLE FROM Kedu_C WHERE IDP = 1801")).toString(),
        QStringLiteral("DoZaplaty"));
    EXPECT_EQ(oldCompany(true), 4);
}

TEST_F(Settlement, ListPreviewShowsTheListsOfAReport)
{
    // RCA is fed by both lists, list 1 first, each with its month of cost; RZA has none.
    const auto rca = zus::PrzygotujListy(*demo, 2002, 1, QStringLiteral("RCA"));
    ASSERT_EQ(rca.size(), 2);
    EXPECT_EQ(rca.first().idLista, 1);
    EXPECT_EQ(rca.first().mcKs, 1);
    EXPECT_TRUE(zus::PrzygotujListy(*demo, 2002, 1, QStringLiteral("RZA")).isEmpty());
    // The RSA list preview is empty exactly when the RSA rows are.
    EXPECT_EQ(zus::PrzygotujListy(*demo, 2002, 1, QStringLiteral("RSA")).isEmpty(),
        zus::PrzygotujDaneRSA(*demo, 2002, 1).isEmpty());
}

// Rows of the declaration month whose contribution was taken below the
// due amount; one equal to the cent is not reduced.
TEST_F(Settlement, ReducedContributionsOfTheDeclarationMonth)
{
    // The untouched month has nothing reduced; setting the amount taken to 100 for employee 2
    // leaves it below the amount due.
    EXPECT_TRUE(zus::reducedContributions(*demo, 2002, 1, payroll::PrintOrder::Name).isEmpty());
    demo->store().exec(QStringLiteral("UPDATE ROK2002 SET UbZDR = 100 WHERE IDPRAC = 2"));
    const auto rows = zus::reducedContributions(*demo, 2002, 1, payroll::PrintOrder::Name);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().nazwisko, QStringLiteral("Nowak"));
    EXPECT_DOUBLE_EQ(rows.first().taken, 100.0);
    EXPECT_GT(rows.first().due, 100.0);
    // February has no rows, and 2003 has no table and is refused.
    EXPECT_TRUE(zus::reducedContributions(*demo, 2002, 2, payroll::PrintOrder::Name).isEmpty());
    EXPECT_EQ(refusalOf([&] { zus::reducedContributions(*demo, 2003, 1, payroll::PrintOrder::Name); }),
        QStringLiteral("Brak tabeli z 2003 roku. Proszę przepisać listy płac do kartoteki rocznej."));
    // The report's header gives the period, marked as the declaration month.
    const auto report = zus::reducedContributionsReport(*demo, 2002, 1, payroll::PrintOrder::Symbol);
    EXPECT_TRUE(report.headerLines.contains(QStringLiteral("Okres: 01/2002 (dekl.)")));
}

}  // namespace
}  // namespace zelbor::test
