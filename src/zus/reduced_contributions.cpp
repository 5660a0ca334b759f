/*
 * Lists, for one declaration month, the employees whose health contribution taken was lower than
 * the amount due at the company's rate, and lays them out as a landscape list report.
 * reducedContributions checks the menu right, reads the given year's table joined with the
 * employee cards and keeps only the rows payroll::isLoweredHealthContribution flags.
 * reducedContributionsReport gets its rows from reducedContributions, so the right check and the
 * missing-table refusal apply to the printout too; it adds the company header lines, the columns
 * and a running number.
 */
#include "zus/reduced_contributions.h"

#include "app/company_parameters.h"
#include "app/company_session.h"
#include "app/menu_catalog.h"
#include "app/menu_ids.h"
#include "app/rights.h"
#include "common/error.h"
#include "db/period_tables.h"
#include "db/record.h"
#include "db/store.h"
#include "payroll/health_contribution.h"

namespace zelbor::zus {

using db::field;
using db::number;

QList<ReducedContribution> reducedContributions(
    const app::CompanySession& session, int year, int month, payroll::PrintOrder order)
{
    // The menu entry's right is checked before the store is touched.
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(app::menu::kObnizoneSkladki));
    auto& store = session.store();
    // The year table's name is derived from the year, and a year whose table does not exist yet is
    // refused with a request to copy the payrolls into the annual register.
    const QString rok = db::periodTableName(db::PeriodFamily::ROK, year);
    if (!store.tableExists(rok))
        throw Error::refused(
            QStringLiteral("Brak tabeli z %1 roku. Proszę przepisać listy płac do kartoteki rocznej.").arg(year));
    // Read once and shared by the filter and by the due amount of every row.
    const double rate = payroll::healthContributionRate(session);
    QList<ReducedContribution> rows;
    // Rows are chosen by the declaration month (MCpl, ROKpl); MCks and ROKks are only carried
    // along as the wage period. The table name and the ORDER BY clause are spliced in as text,
    // while month and year are bound parameters.
    for (const QVariantMap& r : db::rowsOf(store.exec(
             QStringLiteral("SELECT K.KodKCH, K.PRACOWNI, K.Nazwisko, K.Imie, R.PodstUZ, R.UbZDR, R.MCks, R.ROKks, "
                            "R.Zrodz, R.Zwych, R.Zpiel, R.PODSTAWA, R.ZUSPR FROM %1 R JOIN KartaP K ON K.IDPrac = "
                            "R.IDPRAC WHERE R.MCpl = ? AND R.ROKpl = ? ORDER BY %2")
                 .arg(store.quotedTable(rok), payroll::employeeOrderBy(order)),
             {month, year}))) {
        const double base = number(r, QStringLiteral("PodstUZ"));
        const double taken = number(r, QStringLiteral("UbZDR"));
        if (!payroll::isLoweredHealthContribution(taken, base, rate))
            continue;
        // Values follow the member order of ReducedContribution. Zasiłki sums three columns, e.g.
        // Zrodz 100 + Zwych 50 + Zpiel 0 = 150; the gross for tax is PODSTAWA + ZUSPR.
        rows.append({field(r, QStringLiteral("KodKCH")).toString(), field(r, QStringLiteral("PRACOWNI")).toString(),
            field(r, QStringLiteral("Nazwisko")).toString(), field(r, QStringLiteral("Imie")).toString(), base,
            payroll::dueHealthContribution(base, rate), taken, field(r, QStringLiteral("MCks")).toInt(),
            field(r, QStringLiteral("ROKks")).toInt(),
            number(r, QStringLiteral("Zrodz")) + number(r, QStringLiteral("Zwych"))
                + number(r, QStringLiteral("Zpiel")),
            number(r, QStringLiteral("PODSTAWA")) + number(r, QStringLiteral("ZUSPR"))});
    }
    return rows;
}

reports::ListReport reducedContributionsReport(
    const app::CompanySession& session, int year, int month, payroll::PrintOrder order)
{
    const auto rows = reducedContributions(session, year, month, order);
    const QVariantMap company = app::loadParameters(session);
    // Company parameters are trimmed, so padded stored values print without trailing blanks.
    auto text = [&](const char* name) { return field(company, QString::fromLatin1(name)).toString().trimmed(); };
    reports::ListReport report;
    report.title = QStringLiteral("Ograniczone składki ub. zdr.");
    // The period line zero-pads the month, e.g. month 3 of 2001 gives "Okres: 03/2001 (dekl.)".
    report.headerLines
        = {text("NazwaFirmy"), QStringLiteral("ul.: %1 m.: %2 lok.:%3").arg(text("Ulica"), text("Dom"), text("Lokal")),
            QStringLiteral("%1 %2").arg(text("Kod"), text("Miejscowosc")),
            QStringLiteral("Okres: %1/%2 (dekl.)").arg(month, 2, 10, QLatin1Char('0')).arg(year)};
    // Each column gives a title, a group caption shared by neighbouring columns and a width; the
    // order must match the cells built for each row below.
    report.columns = {{QStringLiteral("Lp."), QString(), 8}, {QStringLiteral("Kod Kasy\nChorych"), QString(), 14},
        {QStringLiteral("Symbol"), QStringLiteral("Dane pracownika"), 14},
        {QStringLiteral("Nazwisko"), QStringLiteral("Dane pracownika"), 30},
        {QStringLiteral("Imię"), QStringLiteral("Dane pracownika"), 22},
        {QStringLiteral("Podstawa do\nobliczenia\nskładki"), QString(), 22, reports::CellFormat::Amount, true},
        {QStringLiteral("Składka\nnależna"), QString(), 20, reports::CellFormat::Amount, true},
        {QStringLiteral("Składka\npobrana\n(ograniczona)"), QString(), 22, reports::CellFormat::Amount, true},
        {QStringLiteral("Zasiłki"), QString(), 20, reports::CellFormat::Amount, true},
        {QStringLiteral("Brutto do\npodatku"), QString(), 22, reports::CellFormat::Amount, true},
        {QStringLiteral("m-c"), QStringLiteral("Wynagrodzenie za okres"), 9, reports::CellFormat::Number},
        {QStringLiteral("rok"), QStringLiteral("Wynagrodzenie za okres"), 11, reports::CellFormat::Number}};
    report.orientation = QPageLayout::Landscape;
    QList<reports::ListRow> lines;
    int n = 0;
    // The running number starts at "1." and follows the order the rows came in.
    for (const ReducedContribution& r : rows)
        lines << reports::ListRow::single({QStringLiteral("%1.").arg(++n), r.kodKch, r.symbol, r.nazwisko, r.imie,
            r.base, r.due, r.taken, r.zasRodzWych, r.bruttoPodatek, r.mcKs, r.rokKs});
    report.setRows(lines);
    return report;
}

}  // namespace zelbor::zus
