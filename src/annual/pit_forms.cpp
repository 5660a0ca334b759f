/*
 * Describes the printed PIT-11, PIT-8B and PIT-4 forms as tables of numbered boxes and section
 * headings, and turns a person's row into the texts those boxes name. pitFormValues formats the
 * company parameters, the period, the row's personal data and its amounts under keys that the
 * boxes' value names match. page() lays out one page in millimetres: its title, the headings of
 * that page, and for each box a frame, a numbered caption and a value. pitFormReport repeats this
 * for each row and page. pitContext gathers the year, the dates, the PIT-R flag, the company
 * parameters and the signed-in user's names that the values need.
 */
#include "annual/pit_forms.h"
#include "common/text_format.h"

#include "app/company_parameters.h"
#include "app/company_session.h"
#include "app/users.h"
#include "common/number_format.h"
#include "db/record.h"
#include "db/store.h"

namespace zelbor::annual {

using db::field;
using reports::FormItem;

namespace {

// Every box is 11 mm high. page() puts the caption in a 4 mm strip 0.5 mm below the top and the
// value in a 5 mm strip starting 5 mm down.
constexpr double kBoxHeight = 11.0;

// The payer's blocks, the same on both forms but for the numbers.
QList<PitBox> payerBoxes(int kind, int name, int shortName, int regon, int address)
{
    // Box numbers come from the arguments. The address takes nine consecutive numbers, address to
    // address + 8; PIT-11 passes 11, giving 11 to 19.
    QList<PitBox> boxes = {{0, kind, "Rodzaj płatnika", 10, 62, 190, "P.rodzaj"},
        {0, name, "Nazwa pełna / Nazwisko, pierwsze imię, data urodzenia", 10, 74, 190, "P.nazwa"},
        {0, shortName, "Nazwa skrócona", 10, 86, 125, "P.NazwaSkr"}, {0, regon, "Numer REGON", 137, 86, 63, "P.REGON"},
        {0, address, "Kraj", 10, 104, 45, "P.KRAJ"}, {0, address + 1, "Województwo", 57, 104, 70, "P.WOJ"},
        {0, address + 2, "Powiat", 129, 104, 71, "P.Powiat"}, {0, address + 3, "Gmina", 10, 116, 60, "P.Gmina"},
        {0, address + 4, "Ulica", 72, 116, 80, "P.Ulica"}, {0, address + 5, "Nr domu", 154, 116, 22, "P.Dom"},
        {0, address + 6, "Nr lokalu", 178, 116, 22, "P.Lokal"},
        {0, address + 7, "Miejscowość", 10, 128, 125, "P.Miejscowosc"},
        {0, address + 8, "Kod pocztowy", 137, 128, 63, "P.Kod"}};
    // A negative number drops its box. PIT-4 passes -1 for the short name and REGON, so it keeps
    // the kind, the name and the address boxes 9 to 17.
    boxes.removeIf([](const PitBox& b) { return b.number < 0; });  // a form without these boxes
    return boxes;
}

// The taxpayer's blocks, numbered from `nip`.
QList<PitBox> taxpayerBoxes(int nip)
{
    // There are thirteen boxes, numbered nip to nip + 12. PIT-11 starts at 21, giving 21 to 33;
    // PIT-8B starts at 20, giving 20 to 32.
    return {{0, nip, "Identyfikator podatkowy (NIP)", 10, 150, 60, "NIP"},
        {0, nip + 1, "Nazwisko", 72, 150, 70, "Nazwisko"}, {0, nip + 2, "Pierwsze imię", 144, 150, 56, "Imie"},
        {0, nip + 3, "Data urodzenia", 10, 162, 50, "DataUR"}, {0, nip + 4, "Kraj", 10, 180, 45, "Kraj"},
        {0, nip + 5, "Województwo", 57, 180, 70, "Wojewodztwo"}, {0, nip + 6, "Powiat", 129, 180, 71, "Powiat"},
        {0, nip + 7, "Gmina", 10, 192, 60, "Gmina"}, {0, nip + 8, "Ulica", 72, 192, 80, "Ulica"},
        {0, nip + 9, "Nr domu", 154, 192, 22, "NrDomu"}, {0, nip + 10, "Nr lokalu", 178, 192, 22, "NrLokalu"},
        {0, nip + 11, "Miejscowość", 10, 204, 125, "Miejscowosc"}, {0, nip + 12, "Kod pocztowy", 137, 204, 63, "Kod"}};
}

QList<PitBox> pit11Boxes()
{
    // Page 0 holds the payer's NIP, the period, the tax office, payer boxes 7 to 19 and taxpayer
    // boxes 21 to 33. Page 1 holds the sums, contributions, PIT-R mark and signature.
    QList<PitBox> boxes = {{0, 1, "Identyfikator podatkowy NIP płatnika", 10, 22, 95, "P.NIP"},
        {0, 4, "Okres od", 10, 44, 45, "od"}, {0, 5, "do", 57, 44, 45, "do"},
        {0, 6, "Urząd skarbowy, do którego adresowana jest informacja", 104, 44, 96, "US"}};
    boxes << payerBoxes(7, 8, 9, 10, 11) << taxpayerBoxes(21);
    // D: employment, other sources, total; income, costs, income less costs, advance
    boxes << PitBox{1, 36, "Przychód", 60, 40, 34, "BruttoOS"} << PitBox{1, 37, "Koszty uzyskania", 96, 40, 34, "KuOS"}
          << PitBox{1, 38, "Dochód", 132, 40, 34, "DochOS"}
          << PitBox{1, 39, "Zaliczka pobrana przez płatnika", 168, 40, 32, "ZaliczkaOS"}
          << PitBox{1, 60, "Przychód", 60, 60, 34, "BruttoBO"} << PitBox{1, 61, "Koszty uzyskania", 96, 60, 34, "KuBO"}
          << PitBox{1, 62, "Dochód", 132, 60, 34, "DochBO"}
          << PitBox{1, 63, "Zaliczka pobrana przez płatnika", 168, 60, 32, "ZaliczkaBO"}
          << PitBox{1, 72, "Przychód", 60, 80, 34, "BRUTTO"} << PitBox{1, 73, "Koszty uzyskania", 96, 80, 34, "KU"}
          << PitBox{1, 74, "Dochód", 132, 80, 34, "DOCH"}
          << PitBox{1, 75, "Zaliczka pobrana przez płatnika", 168, 80, 32, "ZALICZKA"};
    // Boxes 77 and 78 both name UBZDR, so they print the same amount.
    boxes << PitBox{1, 76, "Składki na ubezpieczenia społeczne", 10, 112, 62, "ZUSPR"}
          << PitBox{1, 77, "Składki na ubezpieczenie zdrowotne pobrane", 74, 112, 62, "UBZDR"}
          << PitBox{1, 78, "Składki na ubezpieczenie zdrowotne odliczone", 138, 112, 62, "UBZDR"}
          << PitBox{1, 79, "Do informacji dołączono PIT-R", 10, 136, 190, "PITR"}
          << PitBox{1, 80, "Imię", 10, 160, 60, "W.imie"} << PitBox{1, 81, "Nazwisko", 72, 160, 80, "W.nazwisko"}
          << PitBox{1, 82, "Data wypełnienia (dzień - miesiąc - rok)", 154, 160, 46, "data"};
    return boxes;
}

// PIT-4 of one declaration month: the payer, the advances from
// employment (row 1, columns b to f) and the total; on the second page the
// advances from personally performed work, the tax to pay and its words.
QList<PitBox> pit4Boxes()
{
    QList<PitBox> boxes = {{0, 1, "Identyfikator podatkowy NIP płatnika", 10, 22, 95, "P.NIP"},
        {0, 4, "Miesiąc", 10, 44, 25, "mc"}, {0, 5, "Rok", 37, 44, 30, "rok"},
        {0, 6, "Urząd skarbowy, do którego adresowana jest deklaracja", 69, 44, 131, "US"}};
    // Payer boxes 7 to 17 leave 18 free for Poczta, which stands below the address at 140 mm.
    boxes << payerBoxes(7, 8, -1, -1, 9);
    boxes << PitBox{0, 18, "Poczta", 10, 140, 125, "P.Poczta"};
    const char* const captions[]
        = {"b. Liczba podatników", "c. Dochód", "d. Zdrow. pobrane", "e. Zdrow. odliczone", "f. Zaliczki"};
    const char* const values[] = {"b", "c", "d", "e", "f"};
    // Five boxes, 19 to 23, step 28 mm from x = 60. For the last one, i = 4 gives x = 172 and a
    // width of 27, ending at 199 mm.
    for (int i = 0; i < 5; ++i)
        boxes << PitBox{0, 19 + i, captions[i], 60 + i * 28.0, 176, 27, values[i]};
    boxes << PitBox{0, 65, "f. Należne zaliczki razem", 172, 196, 28, "razem"};
    boxes << PitBox{1, 66, "Zaliczki od dochodów z działalności wykonywanej osobiście, praw autorskich i innych praw",
        10, 40, 190, "zalBO"}
          << PitBox{1, 67, "Podatek pobrany do przekazania na rachunek urzędu skarbowego", 10, 56, 190, "podatek"}
          << PitBox{1, 69, "Kwota do zapłaty", 10, 72, 95, "doZaplaty"}
          << PitBox{1, 70, "Kwota do zapłaty słownie", 10, 88, 190, "slownie"};
    return boxes;
}

QList<PitBox> pit8bBoxes()
{
    QList<PitBox> boxes
        = {{0, 1, "Identyfikator podatkowy NIP płatnika", 10, 22, 95, "P.NIP"}, {0, 4, "Rok", 10, 44, 30, "rok"},
            {0, 5, "Urząd skarbowy, do którego adresowana jest informacja", 42, 44, 158, "US"}};
    boxes << payerBoxes(6, 7, 8, 9, 10) << taxpayerBoxes(20);
    const char* const values[] = {"DochOpBO2", "KuBO", "ZUSprBO", "DochOpBO", "UbZdrBO", "UbZdrBO", "ZaliczkaBO"};
    const char* const captions[]
        = {"Przychód", "Koszty", "Skł. społ.", "Dochód", "Zdrow. pobr.", "Zdrow. odl.", "Zaliczka"};
    // Two rows of seven boxes, 60 to 66 at y = 40 and 81 to 87 at y = 60. Each is 19.5 mm wide at
    // x = 60 + 20i, so i = 6 spans 180 to 199.5 mm.
    for (const auto& [first, y] : {std::pair{60, 40.0}, {81, 60.0}}) {
        for (int i = 0; i < 7; ++i)
            boxes << PitBox{1, first + i, captions[i], 60 + i * 20.0, y, 19.5, values[i]};
    }
    boxes << PitBox{1, 92, "Pobrana zaliczka na podatek", 10, 84, 95, "ZaliczkaBO"}
          << PitBox{1, 95, "Do informacji dołączono PIT-R", 10, 108, 190, "PITR"}
          << PitBox{1, 96, "Imię", 10, 132, 60, "W.imie"} << PitBox{1, 97, "Nazwisko", 72, 132, 80, "W.nazwisko"}
          << PitBox{1, 98, "Data wypełnienia (dzień - miesiąc - rok)", 154, 132, 46, "data"};
    return boxes;
}

QString text(const QVariantMap& map, const char* name)
{
    // Leading and trailing blanks are trimmed from every text read this way, before any
    // formatting.
    return field(map, QString::fromLatin1(name)).toString().trimmed();
}

FormItem item(const QRectF& mm, const QString& value, reports::FontRole font = reports::FontRole::Normal,
    FormItem::Shape shape = FormItem::Shape::Text)
{
    // Every item of the forms is left-aligned; only the rectangle, text, font and shape vary.
    return FormItem{mm, value, font, reports::Align::Left, shape};
}

QString formTitle(PitForm form)
{
    switch (form) {
    case PitForm::Pit11:
        return QStringLiteral("PIT-11 INFORMACJA O DOCHODACH ORAZ O POBRANYCH ZALICZKACH NA PODATEK DOCHODOWY");
    case PitForm::Pit8B: return QStringLiteral("PIT-8B INFORMACJA O WYSOKOŚCI PRZYCHODU I DOCHODU");
    case PitForm::Pit4: return QStringLiteral("PIT-4 DEKLARACJA O POBRANYCH ZALICZKACH NA PODATEK DOCHODOWY");
    }
    // This is reached only for a value outside the three enumerators, which gives an empty title.
    return {};
}

// The page's title, its headings and its boxes with their numbers, captions and values.
reports::FormPage page(PitForm form, int number, const QVariantMap& values, int year)
{
    reports::FormPage p;
    const QString title = formTitle(form);
    // The subtitle counts pages from one: page number 0 prints "strona 1".
    p.items << item(QRectF(10, 8, 190, 7), title, reports::FontRole::Bold)
            << item(QRectF(10, 14, 190, 5), QStringLiteral("za rok %1, strona %2").arg(year).arg(number + 1),
                   reports::FontRole::Small);
    for (const PitHeading& h : pitHeadings(form)) {
        if (h.page != number)
            continue;
        // a row's label ("1. ...") stands left of its boxes, in small type
        const bool rowLabel = h.text[0] >= '0' && h.text[0] <= '9';
        p.items << item(QRectF(10, h.y, rowLabel ? 48 : 190, 5), QString::fromUtf8(h.text),
            rowLabel ? reports::FontRole::Small : reports::FontRole::Bold);
    }
    for (const PitBox& b : pitBoxes(form)) {
        if (b.page != number)
            continue;
        // Each box makes three items: the frame, the caption prefixed with its number (for example
        // "36. Przychód"), and the value looked up under b.value.
        p.items << item(QRectF(b.x, b.y, b.w, kBoxHeight), QString(), reports::FontRole::Normal, FormItem::Shape::Frame)
                << item(QRectF(b.x + 1, b.y + 0.5, b.w - 2, 4),
                       QStringLiteral("%1. %2").arg(b.number).arg(QString::fromUtf8(b.caption)),
                       reports::FontRole::Small)
                << item(QRectF(b.x + 2, b.y + 5, b.w - 3, 5), field(values, QString::fromLatin1(b.value)).toString());
    }
    return p;
}

}  // namespace

const QList<PitBox>& pitBoxes(PitForm form)
{
    static const QList<PitBox> pit11 = pit11Boxes();
    static const QList<PitBox> pit8b = pit8bBoxes();
    static const QList<PitBox> pit4 = pit4Boxes();
    // Each table is built once, on the first call, and returned by reference. Any form other than
    // Pit11 and Pit8B gets the PIT-4 table.
    return form == PitForm::Pit11 ? pit11 : form == PitForm::Pit8B ? pit8b : pit4;
}

const QList<PitHeading>& pitHeadings(PitForm form)
{
    static const QList<PitHeading> pit11 = {{0, 38, "A. MIEJSCE I CEL SKŁADANIA INFORMACJI"},
        {0, 56, "B. DANE IDENTYFIKACYJNE PŁATNIKA"}, {0, 98, "B.2. ADRES SIEDZIBY / ADRES ZAMIESZKANIA PŁATNIKA"},
        {0, 144, "C. DANE IDENTYFIKACYJNE PODATNIKA"}, {0, 174, "C.2. ADRES ZAMIESZKANIA PODATNIKA"},
        {1, 26, "D. DOCHODY PODATNIKA"}, {1, 41, "1. Wynagrodzenia (stosunek pracy)"}, {1, 61, "2. Inne źródła"},
        {1, 81, "3. Razem"}, {1, 104, "E. SKŁADKI"}, {1, 128, "F. INFORMACJA O DOŁĄCZENIU PIT-R"},
        {1, 152, "G. PODPIS OSOBY SPORZĄDZAJĄCEJ INFORMACJĘ"}};
    static const QList<PitHeading> pit8b
        = {{0, 38, "A. MIEJSCE I CEL SKŁADANIA INFORMACJI"}, {0, 56, "B. DANE IDENTYFIKACYJNE PŁATNIKA"},
            {0, 98, "B.2. ADRES SIEDZIBY / ADRES ZAMIESZKANIA PŁATNIKA"}, {0, 144, "C. DANE IDENTYFIKACYJNE PODATNIKA"},
            {0, 174, "C.2. ADRES ZAMIESZKANIA PODATNIKA"}, {1, 26, "D. PRZYCHODY, KOSZTY, DOCHÓD, SKŁADKI, ZALICZKA"},
            {1, 41, "5. Umów zlecenia i o dzieło"}, {1, 61, "8. RAZEM"}, {1, 100, "E. INFORMACJA O DOŁĄCZENIU PIT-R"},
            {1, 124, "F. PODPIS OSOBY SPORZĄDZAJĄCEJ INFORMACJĘ"}};
    static const QList<PitHeading> pit4 = {{0, 38, "A. MIEJSCE I CEL SKŁADANIA DEKLARACJI"},
        {0, 56, "B. DANE IDENTYFIKACYJNE PŁATNIKA"}, {0, 98, "B.2. ADRES SIEDZIBY / ADRES ZAMIESZKANIA PŁATNIKA"},
        {0, 160, "C. DOCHODY I NALEŻNE ZALICZKI NA PODATEK"}, {0, 176, "1. Wynagrodzenia (stosunek pracy)"},
        {0, 196, "RAZEM"}, {1, 26, "D. ZALICZKI NA PODATEK I PODATEK DO ZAPŁATY"}};
    return form == PitForm::Pit11 ? pit11 : form == PitForm::Pit8B ? pit8b : pit4;
}

QString pitDate(const QVariant& date)
{
    // The value goes through db::toDate first, so stored dates of any form it accepts print as
    // DD-MM-YYYY.
    return DataDD_MM_RRRR(db::toDate(date));
}

bool payerIsLegalPerson(const QVariantMap& company)
{
    // Either flag alone makes the payer a non-natural person.
    return field(company, QStringLiteral("OsobaPrawna")).toBool() || field(company, QStringLiteral("Budzet")).toBool();
}

QVariantMap pitFormValues(const PitContext& context, const QVariantMap& row)
{
    const QVariantMap& c = context.company;
    const bool legalPerson = payerIsLegalPerson(c);
    QVariantMap v;
    v.insert(QStringLiteral("P.NIP"), FormatujNIP(text(c, "NIP")));
    // The chosen option is marked [X] and the other [ ], so both options always print.
    v.insert(QStringLiteral("P.rodzaj"),
        legalPerson ? QStringLiteral("[X] 1. płatnik nie będący osobą fizyczną   [ ] 2. osoba fizyczna")
                    : QStringLiteral("[ ] 1. płatnik nie będący osobą fizyczną   [X] 2. osoba fizyczna"));
    // A natural person's name reads "Surname First" followed by four spaces and the birth date as
    // DD-MM-YYYY.
    v.insert(QStringLiteral("P.nazwa"),
        legalPerson ? text(c, "NazwaFirmy")
                    : text(c, "Nazwisko") + QLatin1Char(' ') + text(c, "Imie1") + QStringLiteral("    ")
                + pitDate(field(c, QStringLiteral("DataUR"))));
    // For natural persons the short name and REGON are empty strings.
    v.insert(QStringLiteral("P.NazwaSkr"), legalPerson ? text(c, "NazwaSkr") : QString());
    v.insert(QStringLiteral("P.REGON"), legalPerson ? text(c, "REGON") : QString());
    // Company fields keep their names under a "P." prefix (for example Dom becomes P.Dom),
    // matching the values payerBoxes names.
    for (const char* f : {"KRAJ", "WOJ", "Powiat", "Gmina", "Ulica", "Dom", "Lokal", "Miejscowosc"})
        v.insert(QStringLiteral("P.") + QString::fromLatin1(f), text(c, f));
    v.insert(QStringLiteral("P.Kod"), FormatujKodPocztowy(text(c, "Kod")));
    v.insert(QStringLiteral("od"), pitDate(context.from));
    v.insert(QStringLiteral("do"), pitDate(context.to));
    v.insert(QStringLiteral("rok"), QString::number(context.year));
    // The tax office is the one named in the person's row, not the company's.
    v.insert(QStringLiteral("US"), text(row, "Nazwa"));
    v.insert(QStringLiteral("NIP"), FormatujNIP(text(row, "NIP")));
    for (const char* f :
        {"Nazwisko", "Imie", "Kraj", "Wojewodztwo", "Powiat", "Gmina", "Ulica", "NrDomu", "NrLokalu", "Miejscowosc"})
        v.insert(QString::fromLatin1(f), text(row, f));
    v.insert(QStringLiteral("DataUR"), pitDate(field(row, QStringLiteral("DataUR"))));
    v.insert(QStringLiteral("Kod"), FormatujKodPocztowy(text(row, "Kod")));
    // Each amount is read with db::number and formatted by formatAmount, whether or not a box of
    // the chosen form shows it.
    for (const char* f : {"BruttoOS", "KuOS", "DochOS", "ZaliczkaOS", "BruttoBO", "KuBO", "DochBO", "ZaliczkaBO",
             "BRUTTO", "KU", "DOCH", "ZALICZKA", "ZUSPR", "UBZDR", "DochOpBO2", "ZUSprBO", "DochOpBO", "UbZdrBO"})
        v.insert(QString::fromLatin1(f), formatAmount(db::number(row, QString::fromLatin1(f))));
    v.insert(QStringLiteral("PITR"),
        context.pitR ? QStringLiteral("[X] 1. tak   [ ] 2. nie") : QStringLiteral("[ ] 1. tak   [X] 2. nie"));
    v.insert(QStringLiteral("W.imie"), context.userFirstName);
    v.insert(QStringLiteral("W.nazwisko"), context.userSurname);
    v.insert(QStringLiteral("data"), pitDate(context.filled));
    return v;
}

reports::FormPage pitFormPage(PitForm form, int number, const QVariantMap& values, int year)
{
    return page(form, number, values, year);
}

reports::FormReport pitFormReport(PitForm form, const PitContext& context, const QList<QVariantMap>& rows, int onlyPage)
{
    reports::FormReport report;
    // Pit11 gives the title "PIT-11"; any other form gives "PIT-8B".
    report.title = form == PitForm::Pit11 ? QStringLiteral("PIT-11") : QStringLiteral("PIT-8B");
    for (const QVariantMap& row : rows) {
        const QVariantMap values = pitFormValues(context, row);
        // Pages run row by row: the first row's pages 0 and 1, then the next row's. A negative
        // onlyPage keeps both pages, 0 or 1 keeps just that page, and any other value yields no
        // pages.
        for (int number : {0, 1}) {
            if (onlyPage < 0 || onlyPage == number)
                report.pages << page(form, number, values, context.year);
        }
    }
    return report;
}

PitContext pitContext(
    const app::CompanySession& session, int year, const QDate& from, const QDate& to, const QDate& filled, bool pitR)
{
    PitContext context;
    context.year = year;
    context.from = from;
    context.to = to;
    context.filled = filled;
    context.pitR = pitR;
    context.company = app::loadParameters(session);
    // Without a signed-in user, both names stay empty, and so do the form's W.imie and W.nazwisko.
    if (session.user()) {
        context.userFirstName = session.user()->imie;
        context.userSurname = session.user()->nazwisko;
    }
    return context;
}

}  // namespace zelbor::annual
