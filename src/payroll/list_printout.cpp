/*
 * Builds the monthly payroll list printouts from the PB totals table of the given year and month,
 * joined to the employee cards (KartaP). All three public functions delegate to buildList. It
 * checks the monthly list right and fills the header from the list name and the company's PARAM
 * row. It then adds one column per amount descriptor and one row per totals record. In the
 * extended layout each employee gets a second line from kExtendedSecond, matched index by index to
 * kExtendedFirst. Values that PB does not store are computed per row.
 */
#include "payroll/list_printout.h"

#include "app/company_session.h"
#include "app/menu_catalog.h"
#include "app/menu_ids.h"
#include "app/rights.h"
#include "db/period_tables.h"
#include "db/record.h"
#include "db/store.h"
#include "payroll/health_contribution.h"
#include "payroll/month_list.h"

#include <QSqlQuery>

#include <optional>

namespace zelbor::payroll {

using db::field;
using db::matchingField;
using db::rowOf;
using db::rowsOf;

namespace {

// The company's name and address lines of the page header.
QStringList companyLines(const app::CompanySession& session)
{
    // With no PARAM row for the company the map is empty, so the name and street lines come out
    // blank and the town line is just a space.
    const auto rows = rowsOf(session.store().exec(
        QStringLiteral("SELECT NazwaFirmy, Ulica, Dom, Lokal, Kod, Miejscowosc FROM PARAM WHERE Firma = ?"),
        {session.firma()}));
    const QVariantMap p = rows.isEmpty() ? QVariantMap() : rows.first();
    auto text = [&](const char* name) { return field(p, QString::fromLatin1(name)).toString(); };
    // An empty Ulica drops the street line's text entirely; otherwise Ulica "Polna", Dom "5",
    // Lokal "2" give "ul.: Polna 5 / 2".
    const QString street = text("Ulica").isEmpty() ? QString()
                                                   : QStringLiteral("ul.: ") + text("Ulica") + QLatin1Char(' ')
            + text("Dom") + QStringLiteral(" / ") + text("Lokal");
    return {text("NazwaFirmy"), street, text("Kod") + QLatin1Char(' ') + text("Miejscowosc")};
}

// One amount column: its title with line breaks, the group heading over it, and the value's field
// name.
struct AmountColumn {
    const char* title;
    const char* group;
    const char* field;  // a totals field, or a value computed below
};

// Fourteen columns, the same count as kExtendedFirst, so both layouts have equally many amount
// columns.
const AmountColumn kAmounts[] = {{"Wynagr.\npracow.\nbrutto", "", "BRUTTO"},
    {"ubezp.\nemeryt.", "Ubezpieczenia społeczne", "FePR"}, {"ubezp.\nrent.", "Ubezpieczenia społeczne", "FrPR"},
    {"ubezp.\nchorob.", "Ubezpieczenia społeczne", "FcPR"}, {"Wynagr.\npracow.\nnetto", "", "PODSTAWA"},
    {"Koszty\nuzysk.\nprzych.", "", "KU"}, {"Ulga\npodatk.", "", "UL"}, {"Ubezpiecz.\nzdrowotne", "", "UbZDR"},
    {"Zaliczka\nna\npodatek", "", "ZALICZKA"}, {"Inne\npotrącenia", "", "POTRACENIA"},
    {"Zas. rodz.\n+wych.", "Zasiłki i dodatki", "ZasRodzWych"}, {"Inne zasił.\nz ZUS", "Zasiłki i dodatki", "REFUND"},
    {"Inne\ndodatki", "Zasiłki i dodatki", "ZALWYN"}, {"Do\nwypłaty", "", "DOWYPLATY"}};

// The extended layout: the first line's value, the second line's value
// (empty: nothing) and the heading over both.
const AmountColumn kExtendedFirst[]
    = {{"Wynagr.\npracow.\nbrutto\n/ Podstawa\nfunduszy\nspołecznych", "", "BruttoPODATEK"},
        {"ubezp.\nemeryt.", "Ubezpieczenia społeczne pracownika / Ubezpieczenia społeczne pracodawcy", "FePR"},
        {"ubezp.\nrent.", "Ubezpieczenia społeczne pracownika / Ubezpieczenia społeczne pracodawcy", "FrPR"},
        {"ubezp.\nchorob.\n/ ubezp.\nwypad.", "Ubezpieczenia społeczne pracownika / Ubezpieczenia społeczne pracodawcy",
            "FcPR"},
        {"Podstawa\npodatku\ndochod.\n/ Razem\nskładki\npracownika", "", "PODSTAWA"},
        {"Koszty\nuzysk.\nprzych.\n/ Podst.\nubezpiecz.\nzdrowot.", "", "KU"},
        {"Ulga\npodatk.\n/ Należna\nskładka na\nubezp. zdr.", "", "UL"},
        {"Odliczenia\n(w tym\nubezp. zdr.)", "", "ODLICZENIA"},
        {"Zaliczka\nna\npodatek\n/ Pobrana\nskładka na\nubezp. zdr.", "", "ZALICZKA"},
        {"Inne\npotrącenia\n/ Fundusz\nPracy", "", "POTRACENIA"},
        {"Zas. rodz.\n+wych.\n/ FGŚP", "Zasiłki i dodatki", "ZasRodzWych"},
        {"Inne zasił.\nz ZUS", "Zasiłki i dodatki", "REFUND"}, {"Inne\ndodatki", "Zasiłki i dodatki", "ZALWYN"},
        {"Do\nwypłaty", "", "DOWYPLATY"}};
// Must keep kExtendedFirst's length and order: entry i is printed under column i on the second
// line, and the three empty names leave the last three cells blank.
const char* const kExtendedSecond[] = {"PodstFC", "FeZP", "FrZP", "FwZP", "ZUSPR", "PodstUZ", "OgraniczKwota",
    "Ogranicz", "UbZDR", "FP", "FGSS", "", "", ""};

reports::ListReport buildList(const app::CompanySession& session, int year, int month, qint64 listId, PrintOrder order,
    bool extended, std::optional<qint64> employee = std::nullopt)
{
    // Runs before anything is read from the store.
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(app::menu::kListaMiesieczna));
    auto& store = session.store();
    const QString pb = store.quotedTable(db::periodTableName(db::PeriodFamily::PB, year, month));
    const QString name = field(monthListHeader(session, year, month, listId), QStringLiteral("Nazwa")).toString();

    reports::ListReport report;
    report.title = name;
    report.orientation = QPageLayout::Landscape;
    report.headerLines
        = QStringList{name + QStringLiteral("   ID: ") + QString::number(listId)} + companyLines(session);
    report.columns = {{QStringLiteral("L.p."), QString(), 8}, {QStringLiteral("Nr\newid."), QString(), 10},
        {QStringLiteral("Nazwisko i imię"), QString(), 35}};
    for (const auto& a : extended ? kExtendedFirst : kAmounts) {
        report.columns.append(
            {QString::fromUtf8(a.title), QString::fromUtf8(a.group), 16, reports::CellFormat::Amount, true});
    }
    report.sumEveryLine = extended;

    const double procUbZ = healthContributionRate(session);

    // The multi-argument arg fills %1, %2 and %3 in order, so the filter lands after IDLISTA even
    // though %2 appears later in the text. The bound values must follow the same order: listId,
    // then the employee.
    const auto employees = rowsOf(store.exec(
        QStringLiteral("SELECT K.Nazwisko, K.Imie, K.PRACOWNI, PB.* FROM %1 PB JOIN KartaP K ON PB.IDPRAC = K.IDPrac "
                       "WHERE PB.IDLISTA = ?%3 ORDER BY %2")
            .arg(pb, employeeOrderBy(order), employee ? QStringLiteral(" AND PB.IDPRAC = ?") : QString()),
        employee ? QVariantList{listId, *employee} : QVariantList{listId}));
    QList<reports::ListRow> rows;
    for (const QVariantMap& e : employees) {
        auto number = [&](const QString& f) { return field(e, f).toDouble(); };
        // The ordinal comes from the rows built so far, giving "1.", "2.", … in the query's sort
        // order.
        const QString lp = QString::number(rows.size() + 1) + QLatin1Char('.');
        const QString fullName = field(e, QStringLiteral("Nazwisko")).toString() + QLatin1Char(' ')
            + field(e, QStringLiteral("Imie")).toString();
        QVariantList line = {lp, field(e, QStringLiteral("PRACOWNI")), fullName};
        // Computed once per employee and reused whenever OgraniczKwota is asked for.
        const double ograniczKwota = dueHealthContribution(number(QStringLiteral("PodstUZ")), procUbZ);
        // Fields that are not in PB are derived here; any other name is read from the totals row
        // as a number.
        auto value = [&](const QString& f) -> QVariant {
            // For example, Zrodz 100, Zwych 50 and Zpiel 0 give 150.
            if (f == QLatin1String("ZasRodzWych"))
                return number(QStringLiteral("Zrodz")) + number(QStringLiteral("Zwych"))
                    + number(QStringLiteral("Zpiel"));
            // For example, PODSTAWA 4000 and ZUSPR 548 give 4548.
            if (f == QLatin1String("BruttoPODATEK"))
                return number(QStringLiteral("PODSTAWA")) + number(QStringLiteral("ZUSPR"));
            if (f == QLatin1String("OgraniczKwota"))
                return ograniczKwota;
            // A text marker rather than an amount: "ob. skł." when the health contribution counts
            // as lowered for this base and rate, otherwise an empty string.
            if (f == QLatin1String("Ogranicz"))
                return isLoweredHealthContribution(
                           number(QStringLiteral("UbZDR")), number(QStringLiteral("PodstUZ")), procUbZ)
                    ? QStringLiteral("ob. skł.")
                    : QString();
            // Reached by the blank entries of kExtendedSecond.
            if (f.isEmpty())
                return QVariant();
            return number(f);
        };
        for (const auto& a : extended ? kExtendedFirst : kAmounts)
            line << value(QString::fromLatin1(a.field));
        reports::ListRow row = reports::ListRow::single(line);
        if (extended) {
            // Three empty cells skip L.p., the number and the name, so the second line's values
            // start under the amount columns.
            QVariantList second = {QVariant(), QVariant(), QVariant()};
            for (const char* f : kExtendedSecond)
                second << value(QString::fromLatin1(f));
            row.lines << second;
        }
        rows << row;
    }
    report.setRows(rows);
    // Signature lines for whoever prepared and approved the list, framed by blank lines.
    report.closingLines = {QString(),
        QStringLiteral("Sporządził(a): data ............ podpis ....................          "
                       "Zatwierdził(a): data ............ podpis ...................."),
        QString()};
    return report;
}

}  // namespace

reports::ListReport payrollListReport(
    const app::CompanySession& session, int year, int month, qint64 listId, PrintOrder order)
{
    // Plain layout, one line per employee on the list.
    return buildList(session, year, month, listId, order, false);
}

reports::ListReport employeePayrollListReport(
    const app::CompanySession& session, int year, int month, qint64 listId, qint64 idPrac)
{
    // Filtered to one employee, so it gives at most one row, numbered "1."; the order only matters
    // formally.
    return buildList(session, year, month, listId, PrintOrder::Name, false, idPrac);
}

reports::ListReport extendedPayrollListReport(
    const app::CompanySession& session, int year, int month, qint64 listId, PrintOrder order)
{
    // Two lines per employee, with the second-line values under the same columns.
    return buildList(session, year, month, listId, order, true);
}

}  // namespace zelbor::payroll
