/*
 * Tests the tab-separated spreadsheet export. PrzepiszDoListView turns grid columns and variant
 * rows into an ExportCopy of byte titles and byte cells. xlsBytes renders that copy in memory, and
 * writeXls writes it to disk, asking through the interaction object before it replaces a file. The
 * expected bytes fix the layout: the titles line ends with an extra tab, every line ends with CR
 * LF, each character of text is one byte, and numbers use a comma as the decimal separator. A copy
 * is always built first and only then rendered or written.
 */
#include "reports/spreadsheet_export.h"
#include "test_support.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelbor::reports {
namespace {

// Returns the file's whole content, so each test can compare it byte for byte with the expected
// export.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

TEST(SpreadsheetExport, ThreeColumnsTwoRowsByteForByte)
{
    // The titles line takes the second member of each pair, so the pipe in
    // "Wynagrodzenie|Zasadnicze" is written as it stands.
    const QList<GridColumn> columns
        = {{QStringLiteral("Symbol"), QStringLiteral("Symbol")}, {QStringLiteral("Nazwa"), QStringLiteral("Nazwa")},
            {QStringLiteral("Kwota"), QStringLiteral("Wynagrodzenie|Zasadnicze")}};
    // The null QVariant becomes an empty cell between two tabs. 4500.5 prints as "4500,5" and
    // 900.0 as "900", so amounts get no fixed number of decimals.
    const QList<QVariantList> rows
        = {{QStringLiteral("ZAS"), QStringLiteral("Płaca"), 4500.5}, {QStringLiteral("PRE"), QVariant(), 900.0}};
    // An empty company code leaves every character as it is (compare the "MW" case in the ID
    // test).
    const ExportCopy copy = PrzepiszDoListView(columns, rows, QString());
    // numbers carry the decimal separator of the program's (Polish) locale
    EXPECT_EQ(xlsBytes(copy),
        QByteArray("Symbol\tNazwa\tWynagrodzenie|Zasadnicze\t\r\n"
                   "ZAS\tP\xb3"
                   "aca\t4500,5\r\n"
                   "PRE\t\t900\r\n"));
}

TEST(SpreadsheetExport, TabsAndLineBreaksInsideAValueStayInItsCell)
{
    const QList<GridColumn> columns
        = {{QStringLiteral("Uwagi"), QStringLiteral("Uwagi")}, {QStringLiteral("Kwota"), QStringLiteral("Kwota")}};
    // In the expected line the tab becomes one space and the CR LF pair becomes two spaces, so the
    // row keeps exactly two cells.
    const QList<QVariantList> rows = {{QStringLiteral("dach\tpółnoc\r\nhala"), 5.0}};
    EXPECT_EQ(xlsBytes(PrzepiszDoListView(columns, rows, QString())),
        QByteArray("Uwagi\tKwota\t\r\ndach p\xf3\xb3noc  hala\t5\r\n"));
}

// A text a spreadsheet would run as a formula goes in as text; numbers,
// negative ones too, stay numbers.
TEST(SpreadsheetExport, TextsThatLookLikeFormulasStayTexts)
{
    const QList<GridColumn> columns = {{QStringLiteral("Tekst"), QStringLiteral("Tekst")}};
    // Expected per row: "=", "+", "-" followed by a letter, and "@" get a leading apostrophe;
    // "-12,50" stays bare; the double -7.25 prints as "-7,25"; a plain surname is unchanged.
    const QList<QVariantList> rows = {{QStringLiteral("=HYPERLINK(\"http://x\")")},
        {QStringLiteral("+48 22 844 12 34")}, {QStringLiteral("-rabat")}, {QStringLiteral("@SUM(A1)")},
        {QStringLiteral("-12,50")}, {-7.25}, {QStringLiteral("Kowalski")}};
    EXPECT_EQ(xlsBytes(PrzepiszDoListView(columns, rows, QString())),
        QByteArray("Tekst\t\r\n'=HYPERLINK(\"http://x\")\r\n'+48 22 844 12 34\r\n'-rabat\r\n'@SUM(A1)\r\n"
                   "-12,50\r\n-7,25\r\nKowalski\r\n"));
}

TEST(SpreadsheetExport, EmployeeIdColumnIsTitledNumerIdAndNotConverted)
{
    // with the company code "MW" every column but the first is converted
    // from Mazovia to Windows-1250 (Mazovia's "ą" is byte 134)
    const QList<GridColumn> columns
        = {{QStringLiteral("IDPrac"), QStringLiteral("ID")}, {QStringLiteral("Nazwisko"), QStringLiteral("Nazwisko")}};
    const QString mazoviaA = QString(QChar(0x2020));  // the character Windows-1250 keeps at byte 134
    const QList<QVariantList> rows = {{mazoviaA, mazoviaA}};
    const ExportCopy copy = PrzepiszDoListView(columns, rows, QStringLiteral("MW"));
    // The column whose field is IDPrac is titled "Numer ID" in the copy, not with its own title
    // "ID".
    EXPECT_EQ(copy.titles.first(), QByteArray("Numer ID"));
    // The ID column's byte passes through unconverted even though a company code is given.
    EXPECT_EQ(copy.rows.first().at(0), QByteArray("\x86"));
    EXPECT_EQ(copy.rows.first().at(1), QByteArray("\xb9"));  // Windows-1250 "ą"
    // With no company code the second column also stays unconverted, so the code alone switches
    // conversion on.
    const ExportCopy plain = PrzepiszDoListView(columns, rows, QString());
    EXPECT_EQ(plain.rows.first().at(1), QByteArray("\x86"));
}

TEST(SpreadsheetExport, WritesAnXlsFileAndAsksBeforeReplacingOne)
{
    QTemporaryDir dir;
    test::ScriptedInteraction ui;
    const ExportCopy copy
        = PrzepiszDoListView({{QStringLiteral("A"), QStringLiteral("A")}}, {{QStringLiteral("1")}}, QString());
    // xlsFileName replaces the typed extension with an upper-case ".XLS" in the same folder.
    EXPECT_EQ(xlsFileName(dir.filePath(QStringLiteral("Dane.txt"))), dir.filePath(QStringLiteral("Dane.XLS")));
    // On success writeXls returns the path it actually wrote.
    const QString written = writeXls(copy, dir.filePath(QStringLiteral("Dane.XLS")), ui);
    EXPECT_EQ(written, dir.filePath(QStringLiteral("Dane.XLS")));
    EXPECT_EQ(readAll(written), QByteArray("A\t\r\n1\r\n"));

    const ExportCopy other
        = PrzepiszDoListView({{QStringLiteral("B"), QStringLiteral("B")}}, {{QStringLiteral("2")}}, QString());
    // ScriptedInteraction answers the next question from this list; "No" must leave the file alone
    // and make writeXls return an empty path.
    ui.answers = {Answer::No};
    EXPECT_TRUE(writeXls(other, written, ui).isEmpty());
    // The recorded question names the full path of the file that would be replaced.
    EXPECT_EQ(ui.questions.last(), QStringLiteral("Naciśnij OK aby zamienić ") + written);
    EXPECT_EQ(readAll(written), QByteArray("A\t\r\n1\r\n"));
    ui.answers = {Answer::Yes};
    EXPECT_EQ(writeXls(other, written, ui), written);
    EXPECT_EQ(readAll(written), QByteArray("B\t\r\n2\r\n"));

    // another extension typed: the .XLS file of that name is the one asked
    // about, and kept when the answer is no
    ui.answers = {Answer::No};
    EXPECT_TRUE(writeXls(copy, dir.filePath(QStringLiteral("Dane.txt")), ui).isEmpty());
    EXPECT_EQ(ui.questions.last(), QStringLiteral("Naciśnij OK aby zamienić ") + written);
    EXPECT_EQ(readAll(written), QByteArray("B\t\r\n2\r\n"));

    // nothing to export: nothing written
    const ExportCopy empty = PrzepiszDoListView({{QStringLiteral("A"), QStringLiteral("A")}}, {}, QString());
    // A copy with titles but no rows writes nothing and returns an empty path, so no empty file is
    // left behind.
    EXPECT_TRUE(writeXls(empty, dir.filePath(QStringLiteral("Puste.XLS")), ui).isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Puste.XLS"))));
}

}  // namespace
}  // namespace zelbor::reports
