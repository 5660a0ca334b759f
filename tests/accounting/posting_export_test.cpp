/*
 * Tests turning posting groups into balanced document lines, then the export of DEMO's January
 * into the PKyyyymm table and a dBase file, and the viewer over that table. The pure tests feed
 * buildPostingLines hand-made groups and an orders lookup. The integration tests open DEMO through
 * the shared test support, post every list with DekretujWszystko, and only then run PostingExport,
 * because the export and PostingOrders read what posting left. Every test checks that each
 * document nets to zero, and that a refused or failed run changes neither the table nor the files.
 */
#include "accounting/list_posting.h"
#include "accounting/posting_export.h"
#include "accounting/posting_lines.h"
#include "accounting/posting_orders.h"
#include "app/company_files.h"
#include "app/company_session.h"
#include "common/char_conversion.h"
#include "common/checked_file.h"
#include "common/error.h"
#include "db/dbase_file.h"
#include "db/store.h"
#include "db/table_catalog.h"
#include "db/table_creator.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelbor::test {
namespace {

using accounting::PostingGroup;
using accounting::PostingLine;

// Baseline group for list `list`: debit `wn`, credit "231", header A1 "5", A2 "01", branch "O",
// component A2 "s". Each test changes single fields from here, so the expected account "501Os" in
// the first test is these four segments joined.
PostingGroup group(qint64 list, const QString& wn, double amount)
{
    PostingGroup g;
    g.idLista = list;
    g.idSkladnik = 1;
    g.wn = wn;
    g.ma = QStringLiteral("231");
    g.kwota = amount;
    g.itemName = QStringLiteral("Płaca");
    g.headerA1 = QStringLiteral("5");
    g.headerA2 = QStringLiteral("01");
    g.a1odd = QStringLiteral("O");
    g.a2skl = QStringLiteral("s");
    return g;
}

// Order lookup with no orders for any list, so no group-5 amount is split over work orders.
accounting::ListOrders noOrders(qint64)
{
    return {};
}

// Every document's debits equal its credits.
void expectBalanced(const QList<PostingLine>& lines)
{
    // Sums per document number: a "Wn" line adds, and any other side subtracts, so a document
    // passes only when its net is within 0.001 of zero.
    QMap<QString, double> balance;
    for (const PostingLine& l : lines)
        balance[l.nodow] += l.strt == QLatin1String("Wn") ? l.kwot : -l.kwot;
    for (auto it = balance.cbegin(); it != balance.cend(); ++it)
        EXPECT_NEAR(it.value(), 0.0, 0.001) << it.key().toStdString();
}

// The groups into lines: the main pair, group 5 for "4…" accounts, storno,
// documents and positions.
TEST(PostingLines, GroupsBecomeBalancedPositions)
{
    // cost and storno share list 1, while noFive and skipped form list 2. With a "404" debit, cost
    // gets group 5 (4 lines) and storno gets only its pair (2 lines). With bezPiatek, noFive also
    // gets only its pair (2), and skipped yields nothing, which gives 8 lines.
    PostingGroup cost = group(1, QStringLiteral("404"), 100);
    PostingGroup storno = group(1, QStringLiteral("229"), 10);
    storno.storno = true;
    PostingGroup noFive = group(2, QStringLiteral("404"), 50);
    noFive.bezPiatek = true;
    PostingGroup skipped = group(2, QStringLiteral("229"), 7);
    skipped.obliczWg = QStringLiteral("Y");
    skipped.bezPK = true;
    const QList<PostingGroup> groups{cost, storno, noFive, skipped};

    // The first option field picks one document per list (false, "PL1", "PL2") or one for the
    // month (true); then come the year and the month.
    const auto lines = accounting::buildPostingLines(groups, {false, 2002, 1}, noOrders);
    ASSERT_EQ(lines.size(), 8);
    // group 5: the function account and "490" on position 1, the main pair on 2
    EXPECT_EQ(lines[0].konto, QStringLiteral("501Os"));  // list A1, list A2, branch, component A2
    EXPECT_EQ(lines[0].strt, QStringLiteral("Wn"));
    EXPECT_EQ(lines[0].nopoz, 1);
    EXPECT_EQ(lines[0].a1odd, QStringLiteral("O"));
    EXPECT_EQ(lines[1].konto, QStringLiteral("490"));
    EXPECT_EQ(lines[1].nopoz, 1);
    EXPECT_EQ(lines[2].konto, QStringLiteral("404"));
    EXPECT_EQ(lines[2].nopoz, 2);
    EXPECT_EQ(lines[2].a1, QStringLiteral("x"));
    EXPECT_EQ(lines[3].konto, QStringLiteral("231"));
    // The text carries the list number and the item name; the double space before the name is
    // asserted as it stands.
    EXPECT_EQ(lines[3].tresc, QStringLiteral("LP: 1, Skl:  Płaca"));
    // storno: negative on both lines, sides kept
    EXPECT_DOUBLE_EQ(lines[4].kwot, -10.0);
    EXPECT_DOUBLE_EQ(lines[5].kwot, -10.0);
    EXPECT_EQ(lines[4].strt, QStringLiteral("Wn"));
    // the next list is its own document from position 1, without group 5
    EXPECT_EQ(lines[6].nodow, QStringLiteral("PL2"));
    EXPECT_EQ(lines[6].nopoz, 1);
    EXPECT_EQ(lines[6].konto, QStringLiteral("404"));
    expectBalanced(lines);

    // one document for the month: positions run on across lists
    const auto one = accounting::buildPostingLines(groups, {true, 2002, 1}, noOrders);
    // For the month document, 2002/01 gives "PL0201". Positions run 1 to 4 over cost's group 5,
    // cost, storno and noFive, because skipped adds none.
    EXPECT_EQ(one.last().nodow, QStringLiteral("PL0201"));
    EXPECT_EQ(one.last().nopoz, 4);
}

// A list marked "Z": its group-5 amount split over the work orders by
// their values, the rounding rest on a line of its own.
TEST(PostingLines, SplitOverWorkOrders)
{
    PostingGroup g = group(3, QStringLiteral("404"), 100);
    g.headerA2 = QStringLiteral("z");
    // Three orders of value 1 each, with divisor 3. 100/3 gives 33.33 per order, so the three
    // shares make 99.99 and a fourth line carries the rest of 0.01.
    const auto three = [](qint64) {
        return accounting::ListOrders{
            {{QStringLiteral("A"), QStringLiteral("Z1"), 1}, {QStringLiteral("B"), QStringLiteral("Z2"), 1},
                {QStringLiteral("C"), QStringLiteral("Z3"), 1}},
            3};
    };
    auto lines = accounting::buildPostingLines({g}, {false, 2002, 1}, three);
    ASSERT_EQ(lines.size(), 7);  // three orders, the rest, "490", the main pair
    EXPECT_DOUBLE_EQ(lines[0].kwot, 33.33);
    // With header A2 "z", the account joins header A1 "5", branch "O", the order's A1 "A" and
    // component "s"; the list's A2 is left out.
    EXPECT_EQ(lines[0].konto, QStringLiteral("5OAs"));
    EXPECT_EQ(lines[0].tresc, QStringLiteral("LP: 3, Skl:  Płaca z:Z1"));
    EXPECT_DOUBLE_EQ(lines[3].kwot, 0.01);
    // The rest line reads "zaok." in the table, while its file text names the last order, Z3.
    EXPECT_EQ(lines[3].tresc, QStringLiteral("LP: 3, Skl:  Płaca zaok."));
    EXPECT_EQ(lines[3].fileText, QStringLiteral("LP: 3, Skl:  Płaca z:Z3"));
    EXPECT_EQ(lines[4].konto, QStringLiteral("490"));
    // The four split lines take positions 1 to 4, so "490" falls on 5 and the main pair on 6.
    EXPECT_EQ(lines[4].nopoz, 5);
    EXPECT_EQ(lines[5].nopoz, 6);
    expectBalanced(lines);

    g.kwota = 90;  // shares without a rest
    // 90 over values 1 and 2 with divisor 3 gives 30 and 60, summing to exactly 90. No rest line
    // is made, so there are 2 order lines, "490" and the pair, and "490" is on position 3.
    lines = accounting::buildPostingLines({g}, {false, 2002, 1}, [](qint64) {
        return accounting::ListOrders{
            {{QStringLiteral("A"), QStringLiteral("Z1"), 1}, {QStringLiteral("B"), QStringLiteral("Z2"), 2}}, 3};
    });
    ASSERT_EQ(lines.size(), 5);
    EXPECT_DOUBLE_EQ(lines[1].kwot, 60.0);
    EXPECT_EQ(lines[2].konto, QStringLiteral("490"));
    EXPECT_EQ(lines[2].nopoz, 3);

    // no order values: one line with the whole amount, no order segment
    for (const auto& orders :
        {accounting::ListOrders{}, accounting::ListOrders{{{QStringLiteral("A"), QStringLiteral("Z1"), 0}}, 0}}) {
        lines = accounting::buildPostingLines({g}, {false, 2002, 1}, [&](qint64) { return orders; });
        ASSERT_EQ(lines.size(), 4);
        EXPECT_DOUBLE_EQ(lines[0].kwot, 90.0);
        EXPECT_EQ(lines[0].konto, QStringLiteral("5Os"));
        EXPECT_EQ(lines[0].tresc, QStringLiteral("LP: 3, Skl:  Płaca zaok."));
        EXPECT_EQ(lines[0].fileText, QStringLiteral("LP: 3, Skl:  Płaca z:"));
    }
}

// DEMO's January posted and exported: PKyyyymm and the dBase file hold the
// same balanced lines; the file is handed over under its destination name;
// a failure leaves both as they were.
TEST(PostingExport, TableAndFileTogether)
{
    TemporaryProgramDirectory home;
    ScriptedInteraction ui;
    auto demo = openDemoJanuary(home, ui, {{1, 2}, true, false, false});
    accounting::ListPosting(*demo, ui, 2002, 1).DekretujWszystko();
    QTemporaryDir company;
    QTemporaryDir accounts;
    // Points the accounts folder at a temporary directory and clears SymFK and A2. The asserted
    // destination name "PQ0201xx.dbf" follows from these settings.
    demo->store().exec(QStringLiteral("UPDATE PARAM SET FKKat = ?, SymFK = NULL, A2 = 'N'"), {accounts.path()});

    // Gives the company folder the files the KG run fills; the next test shows that a folder
    // without them is refused.
    app::supplyCompanyFiles(company.path());
    accounting::PostingExport exporter(*demo, 2002, 1);
    const auto result = exporter.run(accounting::PostingFormat::KG, company.path(), QDate(2002, 2, 5), ui);
    ASSERT_GT(result.lines, 0);
    EXPECT_EQ(result.message, QStringLiteral("Polecenia księgowania do KG-Tres zostały utworzone."));
    // result.file is the file written, and result.destination is the copy under its destination
    // name in the accounts folder; the test checks both.
    EXPECT_EQ(result.destination, QDir(accounts.path()).filePath(QStringLiteral("PQ0201xx.dbf")));
    EXPECT_TRUE(QFile::exists(result.destination));
    const db::DbaseTable file = db::readDbaseFile(result.file);
    ASSERT_EQ(file.rows.size(), result.lines);
    EXPECT_EQ(file.rows.first().value(QStringLiteral("SUM")).toString(), QStringLiteral("Nie"));
    EXPECT_EQ(file.rows.first().value(QStringLiteral("DATA")).toDate(), QDate(2002, 2, 5));
    EXPECT_EQ(demo->store().scalar(QStringLiteral("SELECT COUNT(*) FROM PK200201")).toInt(), result.lines);
    // Every document in the table must net to zero, as expectBalanced checks for built lines.
    EXPECT_EQ(demo->store()
                  .scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT NODOW FROM PK200201 GROUP BY NODOW HAVING "
                                         "ABS(SUM(CASE STRT WHEN 'Wn' THEN KWOT ELSE -KWOT END)) > 0.001)"))
                  .toInt(),
        0);

    // a folder that cannot be written: nothing changes
    demo->store().exec(QStringLiteral("UPDATE PK200201 SET TRESC = 'stare'"));
    EXPECT_THROW(
        exporter.run(accounting::PostingFormat::FK, QStringLiteral("/nonexistent"), QDate(2002, 2, 6), ui), Error);
    EXPECT_EQ(demo->store().scalar(QStringLiteral("SELECT COUNT(*) FROM PK200201 WHERE TRESC <> 'stare'")).toInt(), 0);
    // The earlier KG file still holds all its lines after the failure.
    EXPECT_EQ(db::readDbaseFile(result.file).rows.size(), result.lines);

    // the work orders of a list "Z": its own and those for all lists, with values in the month
    db::TworzTabeleZLmc(demo->store(), 2002, 1);
    if (!demo->store().tableExists(QStringLiteral("Zlecenia")))
        db::TworzTabele(demo->store(), *db::catalog::findFixed(QStringLiteral("Zlecenia")));
    // Order 71 belongs to list 1. Order 72 belongs to list 2 but has Deklaracja 1 and so counts
    // for every list; order 73 has neither. For list 1 this gives 71 at 100+50=150, then 72 at 30,
    // and 73's 999 is left out.
    demo->store().exec(QStringLiteral("INSERT INTO Zlecenia (IDZlecenie, IDLista, A1, Symbol, Deklaracja) VALUES "
                                      "(71, 1, 'a', 'Z71', 0), (72, 2, 'b', 'Z72', 1), (73, 2, 'c', 'Z73', 0)"));
    demo->store().exec(
        QStringLiteral("INSERT INTO ZL200201 (IDZlecenie, Wartosc) VALUES (71, 100), (71, 50), (72, 30), "
                       "(73, 999)"));
    const auto orders = exporter.ordersOf(1);
    ASSERT_EQ(orders.orders.size(), 2);
    EXPECT_EQ(orders.orders.at(0).symbol, QStringLiteral("Z71"));
    EXPECT_DOUBLE_EQ(orders.orders.at(0).value, 150.0);
    // The divisor is the sum of the values taken: 150 + 30 = 180.
    EXPECT_DOUBLE_EQ(orders.divisor, 180.0);

    const auto fk = exporter.run(accounting::PostingFormat::FK, company.path(), QDate(2002, 2, 6), ui);
    const db::DbaseTable fkFile = db::readDbaseFile(fk.file);
    EXPECT_EQ(fkFile.fields.first().name, QStringLiteral("NODOW"));
    // The FK format writes its own layout: NODOW is the first column, DZTRA is "6" and the
    // destination is "PL01PLxx.dbf".
    EXPECT_EQ(fkFile.rows.first().value(QStringLiteral("DZTRA")).toString(), QStringLiteral("6"));
    EXPECT_EQ(fk.destination, QDir(accounts.path()).filePath(QStringLiteral("PL01PLxx.dbf")));
}

// A dBase III header of the given columns and no records, written from the
// format's description: the file a company keeps for its accounting program.
QByteArray emptyDbase(const QList<std::tuple<QByteArray, char, int, int>>& columns)
{
    // The header is the 32-byte file header, 32 bytes per field descriptor and 1 terminator byte;
    // with the 8 columns below that is 289. A record starts with 1 flag byte and then the column
    // widths; here that is 1+68=69.
    const int headerLength = 32 + 32 * int(columns.size()) + 1;
    int recordLength = 1;
    for (const auto& c : columns)
        recordLength += std::get<2>(c);
    QByteArray bytes(32, '\0');
    // 0x03 marks a dBase III file without memo.
    bytes[0] = 0x03;
    // Header and record lengths are stored as little-endian 16-bit values.
    bytes[8] = char(headerLength & 0xFF);
    bytes[9] = char(headerLength >> 8);
    bytes[10] = char(recordLength & 0xFF);
    bytes[11] = char(recordLength >> 8);
    for (const auto& [name, type, width, decimals] : columns) {
        QByteArray field(32, '\0');
        // Each descriptor holds the name from byte 0, the type at byte 11, the width at 16 and the
        // decimals at 17.
        field.replace(0, name.size(), name);
        field[11] = type;
        field[16] = char(width);
        field[17] = char(decimals);
        bytes += field;
    }
    // 0x0D ends the header and 0x1A ends the file, with no records between them.
    return bytes + '\x0D' + '\x1A';
}

// The export fills the company's own file: its columns in its order and
// widths (the text cut to its column, a column of its own left blank); a
// folder without the file is refused and nothing changes.
TEST(PostingExport, TheCompanysOwnFileKeepsItsStructure)
{
    TemporaryProgramDirectory home;
    ScriptedInteraction ui;
    auto demo = openDemoJanuary(home, ui, {{1, 2}, true, false, false});
    accounting::ListPosting(*demo, ui, 2002, 1).DekretujWszystko();
    // Without an accounts folder the export only writes into the company folder.
    demo->store().exec(QStringLiteral("UPDATE PARAM SET FKKat = NULL"));
    QTemporaryDir company;
    accounting::PostingExport exporter(*demo, 2002, 1);
    // Without pl01kg.dbf in that folder the run is refused, and neither PK200201 nor the file is
    // created.
    EXPECT_TRUE(refusalOf([&] {
        exporter.run(accounting::PostingFormat::KG, company.path(), QDate(2002, 2, 5), ui);
    }).startsWith(QStringLiteral("Brak pliku")));
    EXPECT_FALSE(demo->store().tableExists(QStringLiteral("PK200201")));
    EXPECT_FALSE(QFile::exists(QDir(company.path()).filePath(QStringLiteral("pl01kg.dbf"))));

    const QString own = QDir(company.path()).filePath(QStringLiteral("pl01kg.dbf"));
    // Unlike the supplied file, this one cuts TRESC to 12 and adds UWAGI, a column the export has
    // no value for.
    writeFileChecked(own,
        emptyDbase({{"KWOTA", 'N', 12, 2}, {"TRESC", 'C', 12, 0}, {"NODOW", 'C', 6, 0}, {"UWAGI", 'C', 10, 0},
            {"STRT", 'C', 2, 0}, {"KONTO", 'C', 13, 0}, {"NOPOZ", 'N', 5, 0}, {"DATA", 'D', 8, 0}}));
    const auto result = exporter.run(accounting::PostingFormat::KG, company.path(), QDate(2002, 2, 5), ui);
    const RawDbase file = readRawDbase(own);
    QList<QByteArray> names;
    QList<int> widths;
    for (const auto& f : file.fields) {
        names << f.name;
        widths << f.width;
    }
    EXPECT_EQ(names, (QList<QByteArray>{"KWOTA", "TRESC", "NODOW", "UWAGI", "STRT", "KONTO", "NOPOZ", "DATA"}));
    EXPECT_EQ(widths, (QList<int>{12, 12, 6, 10, 2, 13, 5, 8}));
    ASSERT_EQ(file.records.size(), result.lines);
    const auto lines = exporter.lines();
    // The text is cut to the 12-character column, converted as the export converts it, and padded
    // with spaces.
    EXPECT_EQ(file.value(0, "TRESC"), toWindows1250(lines.first().fileText.left(12)).leftJustified(12, ' '));
    EXPECT_EQ(file.value(0, "UWAGI"), QByteArray(10, ' '));
    EXPECT_EQ(file.value(0, "DATA"), QByteArray("20020205"));
    // Amounts are written with two decimals, and the date as yyyymmdd.
    EXPECT_EQ(file.value(0, "KWOTA").trimmed(), QByteArray::number(lines.first().kwot, 'f', 2));
}

// The viewer: balanced documents, positions with both accounts, the
// employee of a position, the search, the account patterns, the text
// export byte for byte and empty for a month without lines.
TEST(PostingOrders, DocumentsPositionsAndTheTextExport)
{
    TemporaryProgramDirectory home;
    ScriptedInteraction ui;
    auto demo = openDemoJanuary(home, ui, {{1, 2}, true, false, false});
    // Before any posting there is no PK200201 table, so the viewer refuses to open.
    EXPECT_EQ(refusalOf([&] { accounting::PostingOrders(*demo, 2002, 1); }),
        QStringLiteral("Brak tabeli poleceń księgowania z 2002/01."));
    accounting::ListPosting(*demo, ui, 2002, 1).DekretujWszystko();
    QTemporaryDir company;
    app::supplyCompanyFiles(company.path());
    accounting::PostingExport(*demo, 2002, 1).run(accounting::PostingFormat::KG, company.path(), QDate(2002, 2, 5), ui);

    const accounting::PostingOrders orders(*demo, 2002, 1);
    const auto documents = orders.documents();
    ASSERT_EQ(documents.size(), 2);
    for (const QVariantMap& d : documents) {
        EXPECT_NEAR(
            d.value(QStringLiteral("RazemWN")).toDouble(), d.value(QStringLiteral("RazemMA")).toDouble(), 0.001);
        EXPECT_GT(d.value(QStringLiteral("RazemWN")).toDouble(), 0.0);
    }
    const auto positions = orders.positions(documents.first().value(QStringLiteral("NODOW")).toString());
    ASSERT_FALSE(positions.isEmpty());
    EXPECT_EQ(positions.first().value(QStringLiteral("NOPOZ")).toInt(), 1);
    EXPECT_FALSE(positions.first().value(QStringLiteral("KontoWN")).toString().isEmpty());
    EXPECT_FALSE(positions.first().value(QStringLiteral("KontoMA")).toString().isEmpty());
    // findPosition returns the index of position "1" among the rows. A missing number and a
    // non-integer are refused with different messages.
    EXPECT_EQ(accounting::findPosition(positions, QStringLiteral("1")), 0);
    EXPECT_EQ(refusalOf([&] { accounting::findPosition(positions, QStringLiteral("999")); }),
        QStringLiteral("Brak pozycji 999"));
    EXPECT_EQ(refusalOf([&] { accounting::findPosition(positions, QStringLiteral("x1")); }),
        QStringLiteral("Poszukiwana dana musi być liczbą całkowitą."));
    // A position's employee is found by the card's A2: an empty key gives the synthetic-entry
    // text, and setting employee 1's A2 to "77" makes "77" give that employee's name.
    EXPECT_EQ(orders.employeeOf(QString()), QStringLiteral("zapis syntetyczny z/w na pracowników"));
    demo->store().exec(QStringLiteral("UPDATE KartaP SET A2 = '77' WHERE IDPrac = 1"));
    EXPECT_EQ(orders.employeeOf(QStringLiteral("77")), QStringLiteral("Kowalski Jan"));
    EXPECT_EQ(
        orders.documentReport(documents.first().value(QStringLiteral("NODOW")).toString()).groups.first().rows.size(),
        positions.size());

    // The mask fills seven digits as "404-12-34"; a shorter account such as "231" is returned
    // unchanged.
    EXPECT_EQ(accounting::formatAccount(QStringLiteral("4041234"), QStringLiteral("000\\-00\\-00;0;_")),
        QStringLiteral("404-12-34"));
    EXPECT_EQ(
        accounting::formatAccount(QStringLiteral("231"), QStringLiteral("000\\-00\\-00;0;_")), QStringLiteral("231"));
    EXPECT_EQ(accounting::accountPatterns().size(), 8);

    demo->store().exec(QStringLiteral("DELETE FROM PK200201"));
    // An empty table gives an empty export.
    EXPECT_TRUE(orders.textExport(QDate(2002, 2, 5)).isEmpty());
    // One position with both sides, with the credit inserted first.
    demo->store().exec(QStringLiteral("INSERT INTO PK200201 (NODOW, NOPOZ, STRT, KONTO, KWOT, TRESC) VALUES "
                                      "('PL1', 1, 'Ma', '231', 1234.5, 'Wynagrodzenie zasadnicze Kowalski'), "
                                      "('PL1', 1, 'Wn', '404-1', 1234.5, 'Płaca')"));
    // Each line starts with CRLF, "PL " and the date as ddmmyyyy. The debit and credit accounts
    // follow, each in 15 columns with the side not used left blank. The amount comes next with a
    // decimal comma, left-justified in 12, and the text is cut or padded to 20. The debit line
    // comes first although it was inserted second.
    const QByteArray expected = QByteArray("\r\nPL 05022002 404-1") + QByteArray(10, ' ') + ' ' + QByteArray(15, ' ')
        + ' ' + "1234,5      " + ' '
        + "P\xb3"
          "aca"
        + QByteArray(15, ' ') + "\r\nPL 05022002 " + QByteArray(15, ' ') + ' ' + "231" + QByteArray(12, ' ') + ' '
        + "1234,5      " + ' ' + "Wynagrodzenie zasadn";
    EXPECT_EQ(orders.textExport(QDate(2002, 2, 5)), expected);
}

}  // namespace
}  // namespace zelbor::test
