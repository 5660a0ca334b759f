/*
 * Converts prepared transfers between the struct and row maps, and builds one bank-file record per
 * transfer in either the Elixir or the Videotel layout. transferRecord picks the layout from the
 * file options and creates a Record that holds the conversion code; the layout functions use it to
 * turn names and addresses into the file's bytes. Both layouts take the beneficiary from the
 * transfer and the ordering party from CompanyAccount. The transfer's own bank and account win
 * over the company's when they are filled in. Both layouts also cut the title with titleLines.
 */
#include "payments/transfer_file.h"

#include "common/account_number.h"
#include "common/char_conversion.h"
#include "db/record.h"
#include "db/store.h"

namespace zelbor::payments {

bool PreparedTransfer::isComplete() const
{
    // Blank-after-trimming sort code or account, or a zero amount, makes a transfer incomplete; a
    // negative saldo still passes.
    return !klBank.trimmed().isEmpty() && !klRach.trimmed().isEmpty() && saldo != 0;
}

QVariantMap PreparedTransfer::record() const
{
    // An invalid Termin is stored as a null QVariant rather than an invalid QDate. IDGot is not
    // written; fromRecord reads it back when the row has it.
    return {{QStringLiteral("IDBank"), idBank}, {QStringLiteral("Symbol"), symbol},
        {QStringLiteral("KlNazwa"), klNazwa}, {QStringLiteral("Saldo"), saldo}, {QStringLiteral("Tresc"), tresc},
        {QStringLiteral("Termin"), termin.isValid() ? QVariant(termin) : QVariant()}, {QStringLiteral("KlKod"), klKod},
        {QStringLiteral("KlMiasto"), klMiasto}, {QStringLiteral("KlAdres"), klAdres},
        {QStringLiteral("KlBank"), klBank}, {QStringLiteral("KlRach"), klRach}, {QStringLiteral("Nazwa"), nazwa},
        {QStringLiteral("Kod"), kod}, {QStringLiteral("Miasto"), miasto}, {QStringLiteral("Adres"), adres},
        {QStringLiteral("Bank"), bank}, {QStringLiteral("Rach"), rach}, {QStringLiteral("Wyslane"), wyslane}};
}

PreparedTransfer PreparedTransfer::fromRecord(const QVariantMap& row)
{
    // Every field is looked up by its exact column name through db::field; text converts the
    // result with toString.
    auto value = [&](const char* name) { return db::field(row, QString::fromLatin1(name)); };
    auto text = [&](const char* name) { return value(name).toString(); };
    PreparedTransfer t;
    t.idGot = value("IDGot").toLongLong();
    t.idBank = value("IDBank").toLongLong();
    t.symbol = text("Symbol");
    t.klNazwa = text("KlNazwa");
    t.saldo = value("Saldo").toDouble();
    t.tresc = text("Tresc");
    t.termin = db::toDate(value("Termin"));
    t.klKod = text("KlKod");
    t.klMiasto = text("KlMiasto");
    t.klAdres = text("KlAdres");
    t.klBank = text("KlBank");
    t.klRach = text("KlRach");
    t.nazwa = text("Nazwa");
    t.kod = text("Kod");
    t.miasto = text("Miasto");
    t.adres = text("Adres");
    t.bank = text("Bank");
    t.rach = text("Rach");
    t.wyslane = value("Wyslane").toBool();
    return t;
}

QStringList titleLines(const QString& tresc)
{
    // Fixed slices at offsets 0, 35, 70 and 105. A 50-character title gives 35 characters, then
    // 15, then two empty lines. Anything past 140 characters is dropped, the same limit the title
    // fields of both dialogs set.
    return {tresc.mid(0, 35), tresc.mid(35, 35), tresc.mid(70, 35), tresc.mid(105, 35)};
}

namespace {

// Texts in the file: N() through the conversion, plain ones in
// Windows-1250 as typed.
class Record
{
public:
    // Only N uses the stored conversion code; plain and the static helpers ignore it.
    explicit Record(const QString& conversion) : m_conversion(conversion) { }

    // Converts to Windows-1250 first, then hands those bytes and the conversion code to
    // KonwertujZnaki; plain stops after the first step.
    QByteArray N(const QString& text) const { return KonwertujZnaki(toWindows1250(text), m_conversion); }
    static QByteArray plain(const QString& text) { return toWindows1250(text); }

    // a double quote becomes two apostrophes; at most 34 characters
    static QByteArray Q(QByteArray text)
    {
        // The quotes are doubled before the cut, so each quote in a name uses two of the 34 bytes.
        text.replace('"', "''");
        return text.left(34);
    }

    // Nothing inside is escaped; callers double the quotes themselves where a name may hold them.
    static QByteArray quoted(const QByteArray& text) { return '"' + text + '"'; }

private:
    QString m_conversion;
};

// The four 35-character lines of a party in Elixir-O with NRB accounts:
// the name in the first two, the street with the house number, the postal
// code with the town.
QByteArray partyLines(
    const Record& r, const QString& name, const QString& street, const QString& code, const QString& town)
{
    // The name is simplified, converted and has its quotes doubled, then is spread over two
    // 35-byte lines. A 50-byte name gives 35 bytes and then 15; bytes past 70 are lost. The code
    // and town are joined with a space before being cut to 35.
    QByteArray quotedName = r.N(name.simplified());
    quotedName.replace('"', "''");
    return quotedName.left(35) + '|' + quotedName.mid(35, 35) + '|' + r.N(street.simplified()).left(35) + '|'
        + QByteArray(Record::plain(code.trimmed()) + ' ' + r.N(town.trimmed())).left(35);
}

QString streetWithNumbers(const CompanyAccount& c)
{
    // Example: ulica "Polna", dom "5", lokal "12" gives "Polna 5/12". An empty lokal gives "Polna
    // 5".
    QString street = c.ulica.trimmed() + QLatin1Char(' ') + c.dom.trimmed();
    if (!c.lokal.trimmed().isEmpty())
        street += QLatin1Char('/') + c.lokal.trimmed();
    return street;
}

// The ordering bank and account the transfer shows (the editor's), else
// the company's.
QString orderingBank(const PreparedTransfer& t, const CompanyAccount& c)
{
    // A bank typed on the transfer wins; otherwise the company's kierZ() value is used.
    return t.bank.trimmed().isEmpty() ? c.kierZ() : t.bank.trimmed();
}

QString orderingAccount(const PreparedTransfer& t, const CompanyAccount& c)
{
    return t.rach.trimmed().isEmpty() ? c.rachZ() : t.rach.trimmed();
}

QByteArray elixir(const PreparedTransfer& t, const CompanyAccount& c, const Record& r)
{
    QList<QByteArray> title;
    // Commas become dots because the Elixir fields are joined with commas. The loop variable is a
    // copy, so replace does not change the list.
    for (QString line : titleLines(t.tresc))
        title << Record::plain(line.replace(QLatin1Char(','), QLatin1Char('.')));
    const QString bank = orderingBank(t, c);
    const QString account = orderingAccount(t, c);
    // Whether the ordering account yields NRB digits decides the layout: the branch below when it
    // does, the plain layout after it otherwise.
    const auto ordering = nrbDigits(account);
    if (ordering) {
        // accounts of today: both sides' 26 digits and settlement numbers,
        // the parties' names and addresses in their four lines
        const QString beneficiary = nrbDigits(t.klRach).value_or(t.klRach.trimmed());
        // The amount goes out in hundredths through qRound64: a saldo of 12.5 gives 1250. An
        // invalid termin gives an empty date field.
        const QList<QByteArray> fields = {"110", t.termin.toString(QStringLiteral("yyyyMMdd")).toLatin1(),
            QByteArray::number(qRound64(t.saldo * 100)), nrbSettlementNumber(*ordering).toLatin1(), "0",
            Record::quoted(ordering->toLatin1()), Record::quoted(Record::plain(beneficiary)),
            Record::quoted(partyLines(r, c.nazwaFirmy, streetWithNumbers(c), c.kod, c.miejscowosc)),
            Record::quoted(partyLines(r, t.klNazwa, t.klAdres, t.klKod, t.klMiasto)), "0",
            Record::plain(nrbDigits(t.klRach) ? nrbSettlementNumber(beneficiary) : t.klBank.trimmed()),
            Record::quoted(title.join('|')), "\"\"", "\"\"", "\"51\""};
        return fields.join(',');
    }
    // Plain layout: the bank and account go out as typed, each name is cut to 34 bytes by Q, and
    // each party's second line is empty ("||"). There are 14 fields, one empty quoted field fewer
    // than in the layout above.
    const QList<QByteArray> fields = {"110", t.termin.toString(QStringLiteral("yyyyMMdd")).toLatin1(),
        QByteArray::number(qRound64(t.saldo * 100)), Record::plain(bank), "0", Record::quoted(Record::plain(account)),
        Record::quoted(Record::plain(t.klRach)),
        Record::quoted(
            Record::Q(r.N(c.nazwaFirmy)) + "||" + r.N(c.ulica) + '|' + Record::plain(c.kod) + ' ' + r.N(c.miejscowosc)),
        Record::quoted(
            Record::Q(r.N(t.klNazwa)) + "||" + r.N(t.klAdres) + '|' + Record::plain(t.klKod) + ' ' + r.N(t.klMiasto)),
        "0", Record::plain(t.klBank), Record::quoted(title.join('|')), "\"\"", "\"51\""};
    return fields.join(',');
}

// postal code and town, at most 34 characters
QByteArray place(const QByteArray& code, const QByteArray& town)
{
    // The code and town are joined before the cut, so a long town loses its end, never the code.
    return QByteArray(code + ' ' + town).left(34);
}

// Space-separated quoted fields, with the amount written with two decimals. Variant A appends the
// company's name block and "T"; any other variant appends the beneficiary's name and block and
// "N".
QByteArray videotel(const PreparedTransfer& t, const CompanyAccount& c, const Record& r, QChar variant)
{
    const QString bank = orderingBank(t, c);
    const QString account = orderingAccount(t, c);
    const QByteArray sep = "???";
    // The beneficiary block is built once and used again in the tail of variant B.
    const QByteArray beneficiary = Record::Q(r.N(t.klNazwa)) + sep + place(Record::plain(t.klKod), r.N(t.klMiasto))
        + sep + r.N(t.klAdres).left(34);
    QList<QByteArray> title;
    // Unlike elixir, commas are kept, since these fields are joined with spaces.
    for (const QString& line : titleLines(t.tresc))
        title << Record::plain(line);
    // The "sort code-account" string is cut to 35 after joining, so a long account loses its end.
    QList<QByteArray> fields = {Record::quoted(Record::plain(t.klBank).left(35)), Record::quoted(beneficiary),
        Record::quoted(QByteArray(Record::plain(t.klBank) + '-' + Record::plain(t.klRach)).left(35)), "1",
        QByteArray::number(t.saldo, 'f', 2), Record::quoted(Record::plain(bank)),
        Record::quoted(Record::Q(r.N(c.nazwaFirmy)) + sep + place(Record::plain(c.kod), r.N(c.miejscowosc)) + sep
            + r.N(c.ulica).left(34)),
        Record::quoted(Record::plain(bank) + '-' + Record::plain(account)), Record::quoted(title.join(sep)), "\"PLN\""};
    // The comparison is in upper case, so 'a' selects variant A too; every other character gives
    // the B tail.
    if (variant.toUpper() == QLatin1Char('A')) {
        // This copy of the company name goes through plain only, without the N conversion.
        const QByteArray company = Record::Q(Record::plain(c.nazwaFirmy));
        fields << Record::quoted(company)
               << Record::quoted(company + sep + place(Record::plain(c.kod), Record::plain(c.miejscowosc)) + sep
                      + Record::plain(c.ulica).left(34))
               << "\"T\"";
    } else {
        QByteArray name = r.N(t.klNazwa);
        name.replace('"', "''");
        fields << Record::quoted(name.left(35)) << Record::quoted(beneficiary) << "\"N\"";
    }
    // Every Videotel record ends with an empty quoted field.
    fields << "\"\"";
    return fields.join(' ');
}

}  // namespace

QByteArray transferRecord(
    const PreparedTransfer& transfer, const CompanyAccount& company, const TransferFileFormat& format)
{
    // A Record is built on each call from format.conversion, so a changed code applies to the next
    // record.
    const Record record(format.conversion);
    return format.format == TransferFormat::Elixir ? elixir(transfer, company, record)
                                                   : videotel(transfer, company, record, format.variant);
}

}  // namespace zelbor::payments
