#include "common/char_conversion.h"
#include "common/checked_file.h"
#include "db/dbase_file.h"
#include "ipsforms/data_readers.h"
#include "ipsforms/print_definition.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelbor::test {
namespace {

using namespace zelbor::ipsforms;

TEST(IpsReaders, DBase3PlusRecordsValuesAndLineBreaks)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("DanePIT.dbf"));
    db::writeDbaseFile(path,
        {{QStringLiteral("Nazwisko"), db::FieldType::Alpha, 20}, {QStringLiteral("Brutto"), db::FieldType::Number},
            {QStringLiteral("Uwagi"), db::FieldType::Alpha, 30}},
        {{{QStringLiteral("Nazwisko"), QStringLiteral("Żak")}, {QStringLiteral("Brutto"), 1234.5},
             {QStringLiteral("Uwagi"), QStringLiteral("a")}},
            {{QStringLiteral("Nazwisko"), QStringLiteral("Nowak")}, {QStringLiteral("Brutto"), 10.0}}});
    // a line break inside a value, as the form programs write it
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    const qsizetype at = bytes.indexOf("a    ");
    ASSERT_GT(at, 0);
    bytes.replace(at, 4,
        QByteArray("a\xFF\xFE"
                   "b",
            4));
    file.seek(0);
    file.write(bytes);
    file.close();

    auto baza = openBaza(path, 0, CharCodes::Windows);
    EXPECT_EQ(baza->fieldNames(),
        (QStringList{QStringLiteral("NAZWISKO"), QStringLiteral("BRUTTO"), QStringLiteral("UWAGI")}));
    EXPECT_TRUE(baza->hasField(QStringLiteral("brutto")));
    EXPECT_EQ(baza->value(QStringLiteral("Nazwisko")), QStringLiteral("Żak"));
    EXPECT_EQ(baza->value(QStringLiteral("BRUTTO")), QStringLiteral("1234.50"));
    EXPECT_EQ(baza->value(QStringLiteral("Uwagi")), QStringLiteral("a\r\nb"));
    EXPECT_TRUE(baza->next());
    EXPECT_EQ(baza->value(QStringLiteral("Nazwisko")), QStringLiteral("Nowak"));
    EXPECT_EQ(baza->value(QStringLiteral("BRUTTO")), QStringLiteral("10.00"));
    EXPECT_FALSE(baza->next());
    EXPECT_TRUE(baza->eof());
    EXPECT_TRUE(baza->first());
    EXPECT_EQ(baza->value(QStringLiteral("Nazwisko")), QStringLiteral("Żak"));

    writeFileChecked(dir.filePath(QStringLiteral("zla.dbf")), "nie dbase");
    EXPECT_EQ(refusalOf([&] { openBaza(dir.filePath(QStringLiteral("zla.dbf")), 0, CharCodes::Windows); }),
        QStringLiteral("Błąd w bazie danych lub baza nie ma struktury DBASE 3 PLUS"));
    EXPECT_EQ(refusalOf([&] { openBaza(dir.filePath(QStringLiteral("brak.txt")), 1, CharCodes::Windows); }),
        QStringLiteral("Błąd w bazie danych lub baza nie ma struktury DBASE 3 PLUS"));
}

TEST(IpsReaders, TextFileAndCodePages)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dane.txt"));
    // Mazovia bytes of "ą" (0x86) and "ł" (0x92), code page 852 of "ł" (0x88)
    writeFileChecked(path, QByteArray("Imie\tMiasto\r\nMa\x86gosia\tKrak\xA2w\r\nPaw\x92 \tx\r\n"));
    auto baza = openBaza(path, 1, CharCodes::Mazowia);
    EXPECT_EQ(baza->fieldNames(), (QStringList{QStringLiteral("IMIE"), QStringLiteral("MIASTO")}));
    EXPECT_EQ(baza->value(QStringLiteral("imie")), QStringLiteral("Maągosia"));
    EXPECT_TRUE(baza->moveTo(1));
    EXPECT_EQ(baza->value(QStringLiteral("Imie")), QStringLiteral("Pawł "));
    EXPECT_TRUE(baza->moveTo(0));  // backwards
    EXPECT_FALSE(baza->moveTo(2));
    EXPECT_EQ(decodeText(QByteArray("\x88"), CharCodes::Cp852), QStringLiteral("ł"));
    EXPECT_EQ(decodeText(QByteArray("\xB3"), CharCodes::Windows), QStringLiteral("ł"));
    EXPECT_EQ(charCodesFromSetting(0), CharCodes::Windows);
}

TEST(IpsDefinitions, SavedInSectionsAndNumberedOnePastTheHighest)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("powiaz.dta"));
    Powiazania pit;
    pit.nazwa = QStringLiteral("PIT-11 pracownicy");
    pit.symbol = QStringLiteral("PIT11_13");
    pit.nPola = {QStringLiteral("NAZWISKO"), QStringLiteral("IMIE"), QString()};
    pit.przelicz = true;
    pit.kodyZn = 2;
    pit.links = {{QStringLiteral("Nazwisko/Imię"), QStringLiteral("NAZWISKO")},
        {QStringLiteral("P 29"), QStringLiteral("BRUTTO")}};
    EXPECT_EQ(saveDefinition(path, pit), 1);
    Powiazania other;
    other.nazwa = QStringLiteral("Druga");
    EXPECT_EQ(saveDefinition(path, other), 2);
    pit.number = 1;
    pit.links.removeLast();
    EXPECT_EQ(saveDefinition(path, pit), 1);

    const QList<Powiazania> all = loadDefinitions(path, QStringLiteral("/firma/DanePIT.dbf"));
    ASSERT_EQ(all.size(), 2);
    const Powiazania& back = all.first();
    EXPECT_EQ(back.number, 1);
    EXPECT_EQ(back.nazwa, QStringLiteral("PIT-11 pracownicy"));
    EXPECT_TRUE(back.przelicz);
    EXPECT_EQ(back.kodyZn, 2);
    EXPECT_EQ(back.nBazy, QStringLiteral("/firma/DanePIT.dbf"));
    ASSERT_EQ(back.links.size(), 1);  // the section was written again, not added to
    EXPECT_EQ(back.links.first().first, QStringLiteral("Nazwisko/Imię"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = fromWindows1250(file.readAll());
    EXPECT_TRUE(text.startsWith(QStringLiteral("[Def001]\r\nnazwa=PIT-11 pracownicy\r\nsymbol=PIT11_13\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("pNazwisko/Imię=NAZWISKO\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("[Def002]")));

    EXPECT_EQ(lastDefinition(dir.path()), 0);
    rememberDefinition(dir.path(), 2);
    EXPECT_EQ(lastDefinition(dir.path()), 2);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("wydrform.ini"))));
}

}  // namespace
}  // namespace zelbor::test
