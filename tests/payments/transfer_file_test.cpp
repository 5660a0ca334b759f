/*
 * Tests transferRecord, which turns one prepared transfer plus the ordering company into one line
 * of a bank transfer file, byte for byte, for the Elixir and Videotel formats under the
 * character-set codes WL, WX and WB. It also covers titleLines splitting a title into 35-character
 * lines, sortCodeOf, and PreparedTransfer::isComplete. The Fixture's texts force double quotes to
 * be written as two single quotes, the comma in the title to change, and Polish letters to be
 * re-encoded. The NRB test compares two records, each ending in CRLF, with a stored file.
 */
#include "payments/transfer_file.h"
#include "test_support.h"

#include <QFile>

#include <gtest/gtest.h>

namespace zelbor::test {
namespace {

using payments::TransferFileFormat;
using payments::TransferFormat;

// A company and a transfer with Polish letters, double quotes and a comma
// in the title.
struct Fixture {
    payments::CompanyAccount company;
    payments::PreparedTransfer transfer;

    Fixture()
    {
        company.nazwaFirmy = QStringLiteral("Firma \"Zgoda\" Sp. z o.o.");
        company.ulica = QStringLiteral("Łąkowa");
        company.kod = QStringLiteral("00-950");
        company.miejscowosc = QStringLiteral("Łódź");
        // Elixir and Videotel write the part before the dash as the bank number and only the first
        // 17 of the 20 digits after it, "12345678901234567".
        company.nrRach = QStringLiteral("10201097-12345678901234567890");
        transfer.klNazwa = QStringLiteral("Kowalski Jan \"Junior\"");
        transfer.klAdres = QStringLiteral("Ślęża 5 2");
        transfer.klKod = QStringLiteral("50-001");
        transfer.klMiasto = QStringLiteral("Wrocław");
        transfer.klBank = QStringLiteral("10501445");
        transfer.klRach = QStringLiteral("1000002212345678");
        // Elixir writes amounts in hundredths, so 0.05 becomes 5, while Videotel writes "0.05".
        transfer.saldo = 0.05;
        // The title fills exactly one line, so Elixir appends three empty lines as "|||" and turns
        // the comma into a period; Videotel keeps the comma.
        transfer.tresc = QStringLiteral("Wynagrodzenie za 01/2002, premia 1.");  // 35 characters
        transfer.termin = QDate(2002, 1, 31);
    }
};

TEST(TransferFile, RecordsByteForByte)
{
    const Fixture f;
    struct Case {
        const char* what;
        TransferFileFormat format;
        QByteArray record;
    };
    // Elixir's party field is name, an empty line, street, then postal code and city, separated by
    // '|'.
    const QByteArray elixirWL = "110,20020131,5,10201097,0,\"12345678901234567\",\"1000002212345678\","
                                "\"Firma ''Zgoda'' Sp. z o.o.||\x9d\xa5kowa|00-950 \x9d\xa2"
                                "d\xab\","
                                "\"Kowalski Jan ''Junior''||\x97l\xa9\xbe"
                                "a 5 2|50-001 Wroc\x88"
                                "aw\","
                                "0,10501445,\"Wynagrodzenie za 01/2002. premia 1.|||\",\"\",\"51\"";
    const QByteArray videotelHead
        = "\"10501445\" \"Kowalski Jan ''Junior''???50-001 Wroc\x88"
          "aw???\x97l\xa9\xbe"
          "a 5 2\" "
          "\"10501445-1000002212345678\" 1 0.05 \"10201097\" "
          "\"Firma ''Zgoda'' Sp. z o.o.???00-950 \x9d\xa2"
          "d\xab???\x9d\xa5kowa\" "
          "\"10201097-12345678901234567\" \"Wynagrodzenie za 01/2002, premia 1.?????????\" \"PLN\" ";
    // The lower-case "wl" expects the same bytes as "WL", so the code is case-insensitive.
    // Videotel A repeats the company with "T", and B repeats the recipient with "N". A's repeated
    // company text uses the same bytes as the WX record, not the WL bytes in its head.
    const Case cases[] = {
        {"Elixir, WL", {TransferFormat::Elixir, QLatin1Char('B'), QStringLiteral("WL")}, elixirWL},
        {"Elixir, code in lower case", {TransferFormat::Elixir, QLatin1Char('B'), QStringLiteral("wl")}, elixirWL},
        {"Elixir, WX leaves Windows-1250", {TransferFormat::Elixir, QLatin1Char('B'), QStringLiteral("WX")},
            "110,20020131,5,10201097,0,\"12345678901234567\",\"1000002212345678\","
            "\"Firma ''Zgoda'' Sp. z o.o.||\xa3\xb9kowa|00-950 \xa3\xf3"
            "d\x9f\","
            "\"Kowalski Jan ''Junior''||\x8cl\xea\xbf"
            "a 5 2|50-001 Wroc\xb3"
            "aw\","
            "0,10501445,\"Wynagrodzenie za 01/2002. premia 1.|||\",\"\",\"51\""},
        {"Elixir, WB without diacritics", {TransferFormat::Elixir, QLatin1Char('B'), QStringLiteral("WB")},
            "110,20020131,5,10201097,0,\"12345678901234567\",\"1000002212345678\","
            "\"Firma ''Zgoda'' Sp. z o.o.||Lakowa|00-950 Lodz\","
            "\"Kowalski Jan ''Junior''||Sleza 5 2|50-001 Wroclaw\","
            "0,10501445,\"Wynagrodzenie za 01/2002. premia 1.|||\",\"\",\"51\""},
        {"Videotel B", {TransferFormat::Videotel, QLatin1Char('B'), QStringLiteral("WL")},
            videotelHead
                + "\"Kowalski Jan ''Junior''\" \"Kowalski Jan ''Junior''???50-001 Wroc\x88"
                  "aw???\x97l\xa9\xbe"
                  "a 5 2\" \"N\" \"\""},
        {"Videotel A", {TransferFormat::Videotel, QLatin1Char('A'), QStringLiteral("WL")},
            videotelHead
                + "\"Firma ''Zgoda'' Sp. z o.o.\" \"Firma ''Zgoda'' Sp. z o.o.???00-950 \xa3\xf3"
                  "d\x9f???\xa3\xb9"
                  "kowa\" \"T\" \"\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(payments::transferRecord(f.transfer, f.company, c.format), c.record) << c.what;
}

// A company and two employees with NRB accounts as clerks type them: the
// Elixir-O records of today, against the file written by hand from the
// format (26-digit accounts, settlement numbers from them, the parties'
// four lines with the house number, fifteen fields).
TEST(TransferFile, ElixirOWithNrbAccountsByteForByte)
{
    payments::CompanyAccount company;
    company.nazwaFirmy = QStringLiteral("Biuro Rachunkowe Zelbor Sp. z o.o.");
    company.ulica = QStringLiteral("Wołoska");
    company.dom = QStringLiteral("12");
    company.lokal = QStringLiteral("4");
    company.kod = QStringLiteral("02-675");
    company.miejscowosc = QStringLiteral("Warszawa");
    // The "PL" prefix and spaces are dropped: Videotel writes "61109010140000071219812874", and
    // the bank number 10901014 is its third to tenth digits.
    company.nrRach = QStringLiteral("PL61 1090 1014 0000 0712 1981 2874");
    payments::PreparedTransfer first;
    first.klNazwa = QStringLiteral("Kowalski Jan");
    first.klAdres = QStringLiteral("Długa 5 ");
    first.klKod = QStringLiteral("00-950");
    first.klMiasto = QStringLiteral("Warszawa");
    first.klRach = QStringLiteral("27114020040000300201355387");
    // sortCodeOf takes the third to tenth digits, so "27114020040000…" gives 11402004, the first
    // field of the Videotel record.
    first.klBank = payments::sortCodeOf(first.klRach);
    first.saldo = 6500.0;
    first.tresc = QStringLiteral("Wynagrodzenie za 01/2026");
    first.termin = QDate(2026, 1, 30);
    payments::PreparedTransfer second = first;
    second.klNazwa = QStringLiteral("Wiśniewska Zofia");
    second.klAdres = QStringLiteral("Kwiatowa 10 3");
    second.klKod = QStringLiteral("05-500");
    second.klMiasto = QStringLiteral("Piaseczno");
    second.klRach = QStringLiteral("31 1020 1097 0000 1234 5678 9012");
    // With klBank cleared, the record must take the recipient's settlement number from the spaced
    // NRB itself.
    second.klBank.clear();
    second.bank = company.kierZ();  // as the transfer was prepared
    second.rach = company.rachZ();
    // 4321.05 is written as 432105 hundredths, as the final check shows.
    second.saldo = 4321.05;
    second.tresc = QStringLiteral("Wynagrodzenie, premia za 01/2026");
    const TransferFileFormat format{TransferFormat::Elixir, QLatin1Char('B'), QStringLiteral("WX")};
    // Every record, the last included, ends in CRLF, matching the stored file.
    const QByteArray written = payments::transferRecord(first, company, format) + "\r\n"
        + payments::transferRecord(second, company, format) + "\r\n";
    QFile expected(testDataPath(QStringLiteral("bank/elixir_o_nrb.pli")));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly)) << expected.fileName().toStdString();
    EXPECT_EQ(written, expected.readAll());

    // Videotel with the same rule: the bank's number and the whole NRB
    const QByteArray videotel
        = payments::transferRecord(first, company, {TransferFormat::Videotel, QLatin1Char('B'), QStringLiteral("WX")});
    EXPECT_TRUE(videotel.startsWith("\"11402004\" ")) << videotel.toStdString();
    EXPECT_TRUE(videotel.contains("\"11402004-27114020040000300201355387\" 1 6500.00 \"10901014\""))
        << videotel.toStdString();
    EXPECT_TRUE(videotel.contains("\"10901014-61109010140000071219812874\"")) << videotel.toStdString();

    // the ordering account the transfer editor shows is the one written
    second.rach = QStringLiteral("27 1140 2004 0000 3002 0135 5387");
    EXPECT_TRUE(payments::transferRecord(second, company, format)
                    .startsWith("110,20260130,432105,11402004,0,\"27114020040000300201355387\","));
}

TEST(TransferFile, AmountsTitlesAndLongNames)
{
    Fixture f;
    f.transfer.saldo = 4343.85;
    QString title;
    // The title is 140 letters cycling a to z, exactly four 35-character lines.
    for (int i = 0; i < 140; ++i)
        title += QChar(u'a' + i % 26);
    f.transfer.tresc = title;
    const QStringList lines = payments::titleLines(title);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines.join(QString()), title);
    for (const QString& line : lines)
        EXPECT_EQ(line.size(), 35);

    const TransferFileFormat elixir{TransferFormat::Elixir, QLatin1Char('B'), QStringLiteral("WL")};
    const QByteArray record = payments::transferRecord(f.transfer, f.company, elixir);
    // 4343.85 becomes 434385 hundredths after the date 20020131.
    EXPECT_TRUE(record.startsWith("110,20020131,434385,"));
    // Elixir writes the whole title as one quoted field, with its lines joined by '|'.
    EXPECT_TRUE(record.contains(QByteArray('"' + lines.join(u'|').toLatin1() + '"')));

    // names are cut to 34 characters after the quotes are doubled
    f.transfer.klNazwa = QStringLiteral("\"Przedsiębiorstwo\" Handlowo-Usługowe Nowak i Synowie");
    const QByteArray videotel = payments::transferRecord(
        f.transfer, f.company, {TransferFormat::Videotel, QLatin1Char('B'), QStringLiteral("WB")});
    EXPECT_TRUE(videotel.contains("\"''Przedsiebiorstwo'' Handlowo-Uslu???")) << videotel.toStdString();
    // Videotel writes the amount with a period and two decimals.
    EXPECT_TRUE(videotel.contains(" 1 4343.85 "));
    EXPECT_TRUE(videotel.contains("\"''Przedsiebiorstwo'' Handlowo-Uslug\" "));  // the second name: 35
}

TEST(TransferFile, CompletenessNeedsSortCodeAccountAndAmount)
{
    Fixture f;
    EXPECT_TRUE(f.transfer.isComplete());
    // The unary + turns each captureless lambda into a function pointer, so the list has one
    // element type.
    for (auto change : {+[](payments::PreparedTransfer& t) { t.klBank.clear(); },
             +[](payments::PreparedTransfer& t) { t.klRach = QStringLiteral("  "); },
             +[](payments::PreparedTransfer& t) { t.saldo = 0; }}) {
        // Each change starts from the complete fixture, so only one field is missing at a time.
        payments::PreparedTransfer t = f.transfer;
        change(t);
        // Blank sort code, account of spaces only, or zero amount each make the transfer
        // incomplete.
        EXPECT_FALSE(t.isComplete());
    }
}

}  // namespace
}  // namespace zelbor::test
