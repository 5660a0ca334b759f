/*
 * Tests KEDU output. keduFieldValue is checked field by field under a January 2002 context, and
 * the file names the context produces are checked too. Whole documents come from KeduWriter
 * reading template frame files out of a temporary folder, and one is compared byte for byte with a
 * checked-in file. KeduSet runs either append to a set file or overwrite it. Expected outputs show
 * frame lines ending in "\n", or in nothing, coming out with "\r\n", and text encoded as
 * Windows-1250.
 */
#include "common/char_conversion.h"
#include "common/error.h"
#include "test_support.h"
#include "zus/kedu_generator.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelbor::test {
namespace {

using zus::KeduContext;
using zus::KeduField;

// This context serves the cases read from company data (repeated false): the year and month, the
// declaration date, three company parameters and the last person row with DataUR.
KeduContext january2002()
{
    KeduContext c;
    c.yyyy = QStringLiteral("2002");
    c.mm = QStringLiteral("01");
    c.declarationDate = QDate(2002, 2, 10);
    c.parameters = {{QStringLiteral("NIP"), QStringLiteral("526-001-23-45")}, {QStringLiteral("WynNaj"), 123.5},
        {QStringLiteral("NazwaSkr"), QStringLiteral("abc")}};
    c.lastPersonRow = {{QStringLiteral("DataUR"), QStringLiteral("1958-03-14")}};
    return c;
}

// Only the name, width, format and zero-padding flag are set. All other KeduField members keep
// their defaults.
KeduField field(const QString& pole, int width, const QString& format = {}, bool wzera = false)
{
    KeduField f;
    f.pole = pole;
    f.dlugosc = width;
    f.format = format;
    f.wzera = wzera;
    return f;
}

struct ValueCase {
    // Printed with a failing case so the failure can be found in the table.
    const char* name;
    KeduField field;
    bool repeated;  // read from the row, not the company's data
    QString expected;
};

// The rules of one field line, by example.
TEST(KeduField, ValueRules)
{
    const QVariantMap row = {{QStringLiteral("Kod"), QStringLiteral("12-345")}, {QStringLiteral("Kwota"), 1234.5},
        {QStringLiteral("Minus"), -12.5}, {QStringLiteral("Nazwisko"), QStringLiteral("Żółkiewska-nowak")},
        {QStringLiteral("Od"), QStringLiteral("2002-03-07")}, {QStringLiteral("Puste"), QVariant()},
        {QStringLiteral("Liczba"), 0.1 + 0.2}, {QStringLiteral("Male"), QStringLiteral("ąćęłńóśźż")},
        {QStringLiteral("Duze"), QStringLiteral("ĄĆĘŁŃÓŚŹŻ")}};
    // A field with no name uses its default value, and with wdane set the lower case survives. "ab
    // ż" is padded to six characters.
    KeduField byDefault = field(QString(), 6);
    byDefault.wdane = true;
    byDefault.wartoscDom = QStringLiteral("ab ż");
    KeduField spaces = field(QStringLiteral("Kwota"), 4);
    // With wspacje set, the width of 4 comes out as spaces, whatever Kwota holds.
    spaces.wspacje = true;
    // Worked cases. 1234.5 in hundredths is 123450, left-filled with zeros to ten places. With
    // INT, 1234.5 becomes 1235. -12.5 becomes -1250 with the zeros placed before the minus sign.
    // "12-345" loses its dash and is padded right to six. "526-001-23-45" loses its dashes. WynNaj
    // 123.5 from company data stays as text padded with spaces, even with wzera set.
    const ValueCase cases[] = {
        {"KOD drops dashes and pads", field(QStringLiteral("Kod"), 6, QStringLiteral("KOD")), true,
            QStringLiteral("12345 ")},
        {"WZERA in hundredths", field(QStringLiteral("Kwota"), 10, {}, true), true, QStringLiteral("0000123450")},
        {"WZERA INT in units", field(QStringLiteral("Kwota"), 6, QStringLiteral("INT"), true), true,
            QStringLiteral("001235")},
        {"WZERA zeros before the minus", field(QStringLiteral("Minus"), 8, {}, true), true, QStringLiteral("000-1250")},
        {"WDANE keeps lower case", byDefault, true, QStringLiteral("ab ż  ")},
        {"WSPACJE", spaces, true, QStringLiteral("    ")},
        {"every letter in capitals, a long value not cut", field(QStringLiteral("Nazwisko"), 4), true,
            QStringLiteral("ŻÓŁKIEWSKA-NOWAK")},
        {"the Polish small letters", field(QStringLiteral("Male"), 9), true, QStringLiteral("ĄĆĘŁŃÓŚŹŻ")},
        {"the Polish capitals stay", field(QStringLiteral("Duze"), 9), true, QStringLiteral("ĄĆĘŁŃÓŚŹŻ")},
        {"DDMMRRRR", field(QStringLiteral("Od"), 8, QStringLiteral("DDMMRRRR")), true, QStringLiteral("07032002")},
        {"DDMM", field(QStringLiteral("Od"), 4, QStringLiteral("DDMM")), true, QStringLiteral("0703")},
        {"an empty date", field(QStringLiteral("Puste"), 8, QStringLiteral("DDMMRRRR")), true, QString(8, u' ')},
        {"fifteen significant digits", field(QStringLiteral("Liczba"), 1), true, QStringLiteral("0.3")},
        {"IDENTYFIK of January 2002", field(QStringLiteral("NazwaSkr"), 8, QStringLiteral("IDENTYFIK")), false,
            QStringLiteral("01012002")},
        {"declaration date", field(QStringLiteral("DataDeklar"), 8, QStringLiteral("DDMMRRRR")), false,
            QStringLiteral("10022002")},
        {"a company date from the last person row", field(QStringLiteral("DataUR"), 8, QStringLiteral("DDMMRRRR")),
            false, QStringLiteral("14031958")},
        {"a company parameter as text", field(QStringLiteral("WynNaj"), 7, {}, true), false, QStringLiteral("123.5  ")},
        {"a company KOD", field(QStringLiteral("NIP"), 10, QStringLiteral("KOD")), false, QStringLiteral("5260012345")},
    };
    const KeduContext context = january2002();
    for (const ValueCase& c : cases)
        EXPECT_EQ(zus::keduFieldValue(c.field, c.repeated ? &row : nullptr, context), c.expected) << c.name;

    // The missing-field message names its source: the document's rows or the company's parameters.
    EXPECT_EQ(refusalOf([&] { zus::keduFieldValue(field(QStringLiteral("Brak"), 3), &row, context); }),
        QStringLiteral("Pole Brak nie występuje w wierszach dokumentu."));
    EXPECT_EQ(refusalOf([&] { zus::keduFieldValue(field(QStringLiteral("Brak"), 3), nullptr, context); }),
        QStringLiteral("Pole Brak nie występuje w parametrach firmy."));
}

TEST(KeduField, FileNames)
{
    const KeduContext context = january2002();
    // The document name joins the context's prefix, the form symbol, " dla ", the short name and
    // .kdu.
    EXPECT_EQ(zus::keduDocumentFileName(context, QStringLiteral("ZUSRCA"), QStringLiteral("ABC")),
        QStringLiteral("20020101ZUSRCA dla ABC.kdu"));
    EXPECT_EQ(zus::keduSetFileName(context), QStringLiteral("20020101Deklaracja za 2002-01.kdu"));
}

// A small template written into a folder with its frames.
class KeduWriterTest : public ::testing::Test
{
protected:
    // Four frames are written: the set header and footer (nag, sto) and the document header and
    // footer (dpn, dps).
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        frame("KEDU.nag", "<KEDU>\n");
        frame("KEDU.dpn", "<naglowek.DP>\r\n</naglowek.DP>\r\n");
        frame("KEDU.dps", "<stopka.DP>");  // the last line without its end
        frame("KEDU.sto", "</KEDU>\n");
        form.symbol = QStringLiteral("ZUSRCA");
        zus::KeduSection payer;
        payer.nagb = QStringLiteral("<II>");
        payer.stopb = QStringLiteral("</II>");
        payer.fields = {field(QStringLiteral("NazwaSkr"), 5), field(QStringLiteral("NIP"), 10, QStringLiteral("KOD"))};
        zus::KeduSection person;
        person.nagb = QStringLiteral("<III>");
        person.stopb = QStringLiteral("</III>");
        // A repeated section is written once for each row, and not at all when there are no rows.
        person.repeated = true;
        person.fields = {field(QStringLiteral("Nazwisko"), 12), field(QStringLiteral("UbZDR"), 8, {}, true)};
        form.sections = {payer, person};
        rows = {{{QStringLiteral("Nazwisko"), QStringLiteral("Kamińska")}, {QStringLiteral("UbZDR"), 75.6}},
            {{QStringLiteral("Nazwisko"), QStringLiteral("Nowak")}, {QStringLiteral("UbZDR"), 0.0}}};
    }

    void frame(const char* name, const char* text)
    {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        // A failed ASSERT inside this void helper returns only from the helper, not from SetUp.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    QByteArray read(const QString& path)
    {
        QFile f(path);
        // An unreadable file gives empty bytes, so the comparisons fail instead of the test
        // stopping.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    zus::KeduTemplate form;
    QList<QVariantMap> rows;
};

// The whole file, byte for byte, against the one checked in.
TEST_F(KeduWriterTest, DocumentFileMatchesTheExpectedBytes)
{
    const zus::KeduWriter writer(dir.path());
    const QString path = dir.filePath(QStringLiteral("out.kdu"));
    writer.writeDocument(path, form, rows, january2002());
    QFile expected(testDataPath(QStringLiteral("kedu/small_rca.kdu")));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly)) << expected.fileName().toStdString();
    EXPECT_EQ(read(path), expected.readAll());
    // The surname comes out in capitals, encoded as Windows-1250.
    EXPECT_TRUE(read(path).contains(toWindows1250(QStringLiteral("KAMIŃSKA"))));
}

TEST_F(KeduWriterTest, ARepeatedSectionWithoutRowsIsLeftOut)
{
    const QString text = fromWindows1250(zus::KeduWriter(dir.path()).document(form, {}, january2002()));
    EXPECT_FALSE(text.contains(QStringLiteral("<III>")));
    // A single document is wrapped in its symbol's .DP tags and the dpn and dps frames. The set
    // frames nag and sto are not part of it.
    EXPECT_TRUE(text.startsWith(QStringLiteral("<ZUSRCA.DP>\r\n<naglowek.DP>\r\n</naglowek.DP>\r\n<ZUSRCA>\r\n<II>")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("</II>\r\n</ZUSRCA>\r\n<stopka.DP>\r\n</ZUSRCA.DP>\r\n")));
}

// Two runs without overwriting: the second run's documents come after the
// first run's footer; overwriting starts the file anew, once per run.
TEST_F(KeduWriterTest, SetRunsAppendUnlessOverwriting)
{
    const zus::KeduWriter writer(dir.path());
    const QString path = dir.filePath(zus::keduSetFileName(january2002()));
    const QByteArray one = writer.document(form, rows, january2002());
    for (int run = 0; run < 2; ++run) {
        zus::KeduSet set(writer, path, false);
        set.append(form, rows, january2002());
        set.append(form, {}, january2002());
        ASSERT_TRUE(set.close());
    }
    // One run adds a document with rows, a document without rows and the set footer. The set
    // header appears only once, at the start of the file, so the second run's bytes follow the
    // first run's footer.
    const QByteArray runBytes = one + writer.document(form, {}, january2002()) + QByteArrayLiteral("</KEDU>\r\n");
    const QByteArray twoRuns = QByteArrayLiteral("<KEDU>\r\n") + runBytes + runBytes;
    EXPECT_EQ(read(path), twoRuns);

    // a run cut short before its footer leaves the file as it was, and
    // nothing beside it
    {
        // This set is destroyed without close, so the file must keep its earlier bytes. The
        // hidden-file count then checks that no extra .kdu file is left beside it.
        zus::KeduSet cut(writer, path, true);
        cut.append(form, rows, january2002());
        EXPECT_EQ(read(path), twoRuns);
    }
    EXPECT_EQ(read(path), twoRuns);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".kdu")).size(), 1);

    // Overwriting replaces the whole file with the header, both documents and the footer.
    zus::KeduSet overwriting(writer, path, true);
    overwriting.append(form, rows, january2002());
    overwriting.append(form, rows, january2002());
    ASSERT_TRUE(overwriting.close());
    EXPECT_EQ(read(path), QByteArrayLiteral("<KEDU>\r\n") + one + one + QByteArrayLiteral("</KEDU>\r\n"));

    // Closing a set at a file that does not exist, with nothing appended, returns false.
    EXPECT_FALSE(zus::KeduSet(writer, dir.filePath(QStringLiteral("brak.kdu")), false).close());
}

// A missing frame stops the document and leaves an earlier file as it was.
TEST_F(KeduWriterTest, AMissingFrameChangesNothing)
{
    const zus::KeduWriter writer(dir.path());
    const QString path = dir.filePath(QStringLiteral("out.kdu"));
    writer.writeDocument(path, form, rows, january2002());
    const QByteArray before = read(path);
    QFile::remove(dir.filePath(QStringLiteral("KEDU.dps")));
    // With KEDU.dps removed, the refusal is expected to start with the missing-template message,
    // and the earlier output must stay byte-identical.
    EXPECT_TRUE(refusalOf([&] {
        writer.writeDocument(path, form, rows, january2002());
    }).startsWith(QStringLiteral("Nie można odczytać pliku wzorca KEDU")));
    EXPECT_EQ(read(path), before);
}

}  // namespace
}  // namespace zelbor::test
