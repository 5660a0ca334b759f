/*
 * Tests the dBase III reader and writer. writeDbaseFile takes a list of Field descriptions and
 * rows keyed by field name. It stores names in upper case cut to ten characters and text in the
 * Windows-1250 code page, and it throws Error for a value or name it cannot store. readDbaseFile
 * returns the fields and rows under the stored names. It gives back blank numbers as invalid
 * values, not 0, and dates as QDate.
 */
#include "common/error.h"
#include "db/dbase_file.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelbor::test {
namespace {

using db::Field;
using db::FieldType;

// Alpha fields give their width, while the other types use their own. "FMiejscowosc" is longer
// than ten characters, so it is stored cut short.
const QList<Field> kFields
    = {{QStringLiteral("Nazwisko"), FieldType::Alpha, 12}, {QStringLiteral("Kwota"), FieldType::Number},
        {QStringLiteral("IDPrac"), FieldType::LongInt}, {QStringLiteral("Zgoda"), FieldType::Logical},
        {QStringLiteral("DataUR"), FieldType::Date}, {QStringLiteral("FMiejscowosc"), FieldType::Alpha, 30}};

// Written and read back: the header's code page, the field layout (upper
// case, ten characters), values of each type, Polish letters as
// Windows-1250 bytes, blanks left blank.
TEST(DbaseFile, WritesAndReadsBackEveryFieldType)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("T.DBF"));
    // The first row names a field in lower case and still fills it. The second row omits Kwota,
    // IDPrac and FMiejscowosc and gives its date as ISO text.
    const QList<QVariantMap> rows = {
        {{QStringLiteral("nazwisko"), QStringLiteral("Żółtowska")}, {QStringLiteral("Kwota"), 1234.5},
            {QStringLiteral("IDPrac"), 7}, {QStringLiteral("Zgoda"), true},
            {QStringLiteral("DataUR"), QDate(1970, 2, 3)}, {QStringLiteral("FMiejscowosc"), QStringLiteral("Łódź")}},
        {{QStringLiteral("Nazwisko"), QStringLiteral("Nowak")}, {QStringLiteral("Zgoda"), false},
            {QStringLiteral("DataUR"), QStringLiteral("1981-12-31")}},
    };
    db::writeDbaseFile(path, kFields, rows);

    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    EXPECT_EQ(quint8(bytes.at(0)), 0x03);  // dBase III
    // Byte 29 of the header holds the code-page mark.
    EXPECT_EQ(quint8(bytes.at(29)), 200);  // Windows-1250
    EXPECT_TRUE(bytes.contains(QByteArray("\xAF\xF3\xB3towska")));

    const db::DbaseTable table = db::readDbaseFile(path);
    ASSERT_EQ(table.fields.size(), kFields.size());
    EXPECT_EQ(table.fields[0].name, QStringLiteral("NAZWISKO"));
    EXPECT_EQ(table.fields[0].width, 12);
    // A Number field is read back with type 'N' and two decimals.
    EXPECT_EQ(table.fields[1].type, 'N');
    EXPECT_EQ(table.fields[1].decimals, 2);
    EXPECT_EQ(table.fields[3].type, 'L');
    EXPECT_EQ(table.fields[4].type, 'D');
    EXPECT_EQ(table.fields[5].name, QStringLiteral("FMIEJSCOWO"));
    ASSERT_EQ(table.rows.size(), 2);
    const QVariantMap& first = table.rows[0];
    EXPECT_EQ(first.value(QStringLiteral("NAZWISKO")).toString(), QStringLiteral("Żółtowska"));
    EXPECT_DOUBLE_EQ(first.value(QStringLiteral("KWOTA")).toDouble(), 1234.5);
    EXPECT_EQ(first.value(QStringLiteral("IDPRAC")).toLongLong(), 7);
    EXPECT_TRUE(first.value(QStringLiteral("ZGODA")).toBool());
    EXPECT_EQ(first.value(QStringLiteral("DATAUR")).toDate(), QDate(1970, 2, 3));
    EXPECT_EQ(first.value(QStringLiteral("FMIEJSCOWO")).toString(), QStringLiteral("Łódź"));
    const QVariantMap& second = table.rows[1];
    // A value left out is written blank and read back as an invalid QVariant, so it cannot be
    // mistaken for 0.
    EXPECT_FALSE(second.value(QStringLiteral("KWOTA")).isValid());  // blank, not 0
    EXPECT_FALSE(second.value(QStringLiteral("ZGODA")).toBool());
    EXPECT_EQ(second.value(QStringLiteral("DATAUR")).toDate(), QDate(1981, 12, 31));
}

// What cannot be written is an error and no file appears; a file already
// there stays as it was.
TEST(DbaseFile, RefusesWhatDoesNotFitAndLeavesTheFileAlone)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("T.DBF"));
    // Twenty-eight characters do not fit the 12-wide Nazwisko, so the whole write fails before any
    // file appears.
    const QList<QVariantMap> tooLong = {{{QStringLiteral("Nazwisko"), QStringLiteral("Konstantynopolitańczykiewicz")}}};
    EXPECT_THROW(db::writeDbaseFile(path, kFields, tooLong), Error);
    EXPECT_FALSE(QFile::exists(path));

    // An empty row list still writes a file with the header and field layout.
    db::writeDbaseFile(path, kFields, {});
    const QList<Field> clash = {
        {QStringLiteral("Miejscowosc1"), FieldType::Alpha, 5}, {QStringLiteral("Miejscowosc2"), FieldType::Alpha, 5}};
    // Two names that become the same ten-character name are refused, and the earlier file keeps
    // its six fields.
    EXPECT_THROW(db::writeDbaseFile(path, clash, {}), Error);  // both would be MIEJSCOWOS
    EXPECT_EQ(db::readDbaseFile(path).fields.size(), kFields.size());

    // Polish letters of a field name kept in the file's code page, not "?"
    const QString polish = QDir(dir.path()).filePath(QStringLiteral("P.DBF"));
    // The field name keeps its Polish letters through the code page; upper-casing makes the
    // comparison ignore the case it was stored in.
    db::writeDbaseFile(polish, {{QStringLiteral("pŁódź"), FieldType::Number}}, {{{QStringLiteral("pŁódź"), 1.0}}});
    ASSERT_EQ(db::readDbaseFile(polish).fields.size(), 1);
    EXPECT_EQ(db::readDbaseFile(polish).fields.first().name.toUpper(), QStringLiteral("PŁÓDŹ"));
    // A missing folder on writing and a missing file on reading both throw Error.
    EXPECT_THROW(db::writeDbaseFile(QStringLiteral("/nonexistent/T.DBF"), kFields, {}), Error);
    EXPECT_THROW(db::readDbaseFile(QDir(dir.path()).filePath(QStringLiteral("none.dbf"))), Error);
}

}  // namespace
}  // namespace zelbor::test
