#include "common/error.h"
#include "reports/rtf_document.h"
#include "reports/rtf_template.h"
#include "test_support.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelbor::test {
namespace {

using namespace zelbor::reports;

QString filledText(const QByteArray& rtf, const RtfTemplateData& data, QStringList* problems = nullptr)
{
    const RtfFilled filled = fillRtfTemplate(readRtf(rtf), data);
    if (problems)
        *problems = filled.problems;
    // what is written reads back: the output is a document of its own
    return rtfPlainText(readRtf(writeRtf(filled.tokens)));
}

RtfTemplateData listData()
{
    RtfTemplateData d;
    d.dataSets = {
        {QStringLiteral("a"), {QStringLiteral("IdLista"), QStringLiteral("Nazwa")},
            {{1, QStringLiteral("Etatowi")}, {2, QStringLiteral("Zlecenia")}}, {}, {}},
        {QStringLiteral("b"),
            {QStringLiteral("IdLista"), QStringLiteral("Nazwisko"), QStringLiteral("Brutto"),
                QStringLiteral("Ogranicz")},
            {{1, QStringLiteral("Kowalski"), 6540.0, true}, {1, QStringLiteral("Nowak"), 1234.5, false},
                {2, QStringLiteral("Lewandowski"), 800.0, false}},
            QStringLiteral("a"), {QStringLiteral("IdLista")}},
    };
    d.variables = {{QStringLiteral("Firma"), QStringLiteral("Zakład Żak")},
        {QStringLiteral("DataRap"), QStringLiteral("2026-12-13")}};
    return d;
}

TEST(RtfTemplate, ScansNestedSetsWithVariablesAndNumbers)
{
    const QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0 Arial;}}\\f0 "
                           "\\\\Firma\\\\ \\\\DataRap\\\\\\par "
                           "\\\\Scan(a)\\\\Lista \\\\a:Nazwa\\\\\\par "
                           "\\\\Scan(b)\\\\\\\\b:Nazwisko\\\\\\tab \\\\fnum(b:Brutto)\\\\\\tab \\\\b:Ogranicz\\\\\\par "
                           "\\\\endscan\\\\\\\\endscan\\\\}";
    QStringList problems;
    EXPECT_EQ(filledText(rtf, listData(), &problems),
        QStringLiteral("Zakład Żak 2026-12-13\n"
                       "Lista Etatowi\nKowalski\t6 540,00\tTrue\nNowak\t1 234,50\tFalse\n"
                       "Lista Zlecenia\nLewandowski\t800,00\tFalse\n"));
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

// A template is bounded: blocks within blocks to a depth, and a filled
// document to a size; past either it is refused, never a crash or all the
// memory of the machine.
TEST(RtfTemplate, DeepOrExplodingScansAreRefused)
{
    QByteArray deep = "{\\rtf1 ";
    for (int i = 0; i < 30000; ++i)
        deep += "\\\\Scan(a)\\\\";
    deep += "x}";
    EXPECT_TRUE(refusalOf([&] {
        fillRtfTemplate(readRtf(deep), listData());
    }).startsWith(QStringLiteral("Szablon ma bloki \\Scan(…)\\ zagnieżdżone głębiej niż 8")));

    // eight blocks of a set of ten rows within each other: 10^8 lines
    RtfTemplateData many;
    RtfDataSet ten{QStringLiteral("a"), {QStringLiteral("N")}, {}, {}, {}};
    for (int i = 0; i < 10; ++i)
        ten.rows << QVariantList{i};
    many.dataSets = {ten};
    QByteArray exploding = "{\\rtf1 ";
    for (int i = 0; i < 8; ++i)
        exploding += "\\\\Scan(a)\\\\";
    exploding += "\\\\a:N\\\\\\par ";
    for (int i = 0; i < 8; ++i)
        exploding += "\\\\endscan\\\\";
    exploding += "}";
    EXPECT_TRUE(refusalOf([&] {
        fillRtfTemplate(readRtf(exploding), many);
    }).startsWith(QStringLiteral("Wypełniony szablon byłby zbyt duży")));
    // the same at a depth a real report has fills as ever
    RtfTemplateData three = many;
    QByteArray fine = "{\\rtf1 \\\\Scan(a)\\\\\\\\Scan(a)\\\\\\\\a:N\\\\\\par \\\\endscan\\\\\\\\endscan\\\\}";
    EXPECT_EQ(fillRtfTemplate(readRtf(fine), three).problems, QStringList());
}

TEST(RtfTemplate, FindsMarkersSplitByFormattingRuns)
{
    // as a word processor stores a marker typed over two formatting runs
    const QByteArray rtf = "{\\rtf1 {\\rtlch\\b \\\\Sc}{\\i an(b)\\\\}\\\\b:{\\ul Naz}wisko\\\\;"
                           "{\\b \\\\endscan}\\\\ \\\\a:{\\b Nazwa}\\\\}";
    QStringList problems;
    EXPECT_EQ(filledText(rtf, listData(), &problems), QStringLiteral("Kowalski;Nowak;Lewandowski; Etatowi"));
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

TEST(RtfTemplate, MarkersNamingNothingAreKeptAndReported)
{
    const QByteArray rtf = "{\\rtf1 \\\\a:Pensja\\\\ \\\\Szef\\\\ \\\\Scan(z)\\\\x\\\\endscan\\\\ \\\\q:Pole\\\\ "
                           "C:\\\\dir x}";
    QStringList problems;
    EXPECT_EQ(filledText(rtf, listData(), &problems), QStringLiteral("\\a:Pensja\\ \\Szef\\  \\q:Pole\\ C:\\dir x"));
    EXPECT_EQ(problems,
        (QStringList{QStringLiteral("Zbiór danych \"a\" nie ma pola Pensja (\\a:Pensja\\)."),
            QStringLiteral("Nie ma zmiennej \\Szef\\."), QStringLiteral("Nie ma zbioru danych \"z\" (\\Scan(z)\\)."),
            QStringLiteral("Nie ma zbioru danych \"q\" (\\q:Pole\\).")}));
    // a block that would break the groups runs once and says so
    const QByteArray crossing = "{\\rtf1 {\\b \\\\Scan(b)\\\\x}{\\i y}\\\\endscan\\\\}";
    EXPECT_EQ(filledText(crossing, listData(), &problems), QStringLiteral("xy"));
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems.first().contains(QStringLiteral("jeden raz")));
}

TEST(RtfDocument, PolishLettersThroughBothEscapesAndValuesEscaped)
{
    EXPECT_EQ(rtfPlainText(readRtf("{\\rtf1\\ansi\\ansicpg1250 Za\\'bf\\'f3\\'b3\\u263?\\uc2\\u281??}")),
        QStringLiteral("Zażółćę"));
    RtfTemplateData d;
    d.dataSets = {{QStringLiteral("a"), {QStringLiteral("Uwagi")}, {{QStringLiteral("{x} \\par\\ ł")}}, {}, {}}};
    const RtfFilled filled = fillRtfTemplate(readRtf("{\\rtf1 [\\\\a:Uwagi\\\\]}"), d);
    const QByteArray written = writeRtf(filled.tokens);
    EXPECT_TRUE(written.contains("[\\{x\\} \\\\par\\\\ \\u322 ?]")) << written.toStdString();
    EXPECT_EQ(rtfPlainText(readRtf(written)), QStringLiteral("[{x} \\par\\ ł]"));
}

// Documents from word processors: each font's character set gives the code
// page of its bytes, \uc holds within its group only, \u takes negative
// numbers, and a picture's \bin data stays out of the text.
TEST(RtfDocument, ReadsWhatWordProcessorsWrite)
{
    const QList<std::pair<const char*, const char*>> cases = {
        // Word: the document in 1252, the Polish font in 238
        {"{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f1\\fcharset238 Times New Roman CE;}}"
         "\\f1 Zak\\'b3ad \\'9cwiadczenie}",
            "Zakład świadczenie"},
        // the code page switched per font within one paragraph
        {"{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0\\fcharset238 Arial;}{\\f1\\fcharset0 Arial;}}"
         "\\f0 \\'b3{\\f1 \\'b3}\\'b3}",
            "ł³ł"},
        // \uc set inside a group ends with it
        {"{\\rtf1\\ansi {\\uc2\\u322 xx}\\u322 ?a}", "łła"},
        // \u with a negative number (above 32767)
        {"{\\rtf1\\ansi \\u-3913 ?}", "\xef\x82\xb7"},
        // a picture's data in a group of its own
        {"{\\rtf1\\ansi przed{\\*\\pict\\bin3 a}b} po}", "przed po"},
    };
    for (const auto& [rtf, expected] : cases)
        EXPECT_EQ(rtfPlainText(readRtf(QByteArray(rtf))), QString::fromUtf8(expected)) << rtf;
}

// A picture's raw bytes after \binN are data, not syntax: a brace or a
// backslash among them neither refuses the file nor is re-encoded.
TEST(RtfDocument, BinaryDataIsTakenAsItIs)
{
    const QByteArray raw("\x89}{\\\xff\x00z", 7);
    const QByteArray rtf = QByteArray("{\\rtf1 przed {\\*\\pict\\pngblip\\bin7 ") + raw + "} po}";
    const RtfTokens tokens = readRtf(rtf);
    EXPECT_EQ(readRtf(writeRtf(tokens)), tokens);
    EXPECT_TRUE(writeRtf(tokens).contains(QByteArray(QByteArray("\\bin7 ") + raw)));
    EXPECT_EQ(rtfPlainText(tokens), QStringLiteral("przed  po"));
    // more bytes asked for than the file holds
    EXPECT_EQ(refusalOf([] { readRtf("{\\rtf1 {\\pict\\bin99 ab}}"); }),
        QStringLiteral("Niepoprawna struktura dokumentu RTF."));
}

TEST(RtfDocument, RoundTripKeepsAFormattedTemplate)
{
    const QByteArray source
        = "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset238 Arial;}{\\f1 Times;}}"
          "{\\colortbl;\\red255\\green0\\blue0;}{\\*\\generator Writer;}\\uc1\\pard\\qc\\f1\\fs28 "
          "{\\b\\cf1 Lista p\\'b3ac}\\par\\pard\\ql\\fs20 \\\\Scan(a)\\\\\\tab {\\i\\ul \\\\a:Nazwa\\\\}\\par"
          "\\trowd\\cellx2000\\cellx4000 A\\cell B\\cell\\row \\\\endscan\\\\\\line\\~x\\-y\\u8364?}";
    const RtfTokens first = readRtf(source);
    const RtfTokens second = readRtf(writeRtf(first));
    EXPECT_EQ(first, second);
    EXPECT_EQ(rtfPlainText(first),
        QStringLiteral("Lista płac\n\\Scan(a)\\\t\\a:Nazwa\\\nA\tB\t\n\\endscan\\\n") + QChar(0xA0)
            + QStringLiteral("xy€"));
    EXPECT_EQ(refusalOf([] { readRtf("tekst"); }), QStringLiteral("Plik nie jest dokumentem RTF."));
    EXPECT_EQ(refusalOf([] { readRtf("{\\rtf1 {x}"); }), QStringLiteral("Niepoprawna struktura dokumentu RTF."));
}

TEST(RtfDocument, AnotherReaderAcceptsTheFilledDocument)
{
    const QString unrtf = QStandardPaths::findExecutable(QStringLiteral("unrtf"));
    if (unrtf.isEmpty())
        GTEST_SKIP() << "unrtf nie jest zainstalowany (pakiet unrtf, scripts/packages.sh)";
    const RtfFilled filled
        = fillRtfTemplate(rtfFromLines({QStringLiteral("Firma: \\Firma\\"), QStringLiteral("\\Scan(b)\\"),
                              QStringLiteral("\\b:Nazwisko\\\t\\fnum(b:Brutto)\\"), QStringLiteral("\\endscan\\")}),
            listData());
    ASSERT_TRUE(filled.problems.isEmpty());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("outfile.doc"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(writeRtf(filled.tokens));
    f.close();
    QProcess p;
    p.start(unrtf, {QStringLiteral("--text"), path});
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* expected : {"Kowalski", "Lewandowski", "6 540,00", "Firma: Zak"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

}  // namespace
}  // namespace zelbor::test
