/*
 * Builds the list of employees whose health contribution was lowered in one list's wage period. It
 * first checks the clerk's right against the monthly-list menu entry. It then reads the list
 * header for the wage month and year and requires that year's ROK table. It queries that table's
 * rows for the period, joined with KartaP and ordered as the caller asks. A row is kept only when
 * payroll::isLoweredHealthContribution judges the taken amount lowered against the base and the
 * session's rate, and the due amount is recomputed from the same base and rate.
 */
#include "annual/reduced_health_statement.h"

#include "app/company_session.h"
#include "app/menu_catalog.h"
#include "app/menu_ids.h"
#include "app/rights.h"
#include "common/error.h"
#include "db/period_tables.h"
#include "db/record.h"
#include "db/store.h"
#include "payroll/health_contribution.h"
#include "payroll/month_list.h"

#include <QSqlQuery>

namespace zelbor::annual {

reports::ListReport reducedHealthContributionsReport(
    const app::CompanySession& session, int year, int month, qint64 listId, payroll::PrintOrder order)
{
    // The right is checked against the monthly-list menu entry before anything is read from the
    // store.
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(app::menu::kListaMiesieczna));
    auto& store = session.store();
    const QVariantMap header = payroll::monthListHeader(session, year, month, listId);
    // The table and the filter use the list's cost period (MCkoszt, ROKkoszt), not the year and
    // month passed in; the two can differ, e.g. year 2024, month 1 with a cost period of 12/2023
    // reads the 2023 table.
    const int wageMonth = db::field(header, QStringLiteral("MCkoszt")).toInt();
    const int wageYear = db::field(header, QStringLiteral("ROKkoszt")).toInt();
    const QString rok = db::periodTableName(db::PeriodFamily::ROK, wageYear);
    // Without the wage year's table the report is refused with a message asking to copy the lists
    // into the annual register, instead of the query failing.
    if (!store.tableExists(rok))
        throw Error::refused(
            QStringLiteral("Brak tabeli z %1 roku. Proszę przepisać listy płac do kartoteki rocznej.").arg(wageYear));

    reports::ListReport report;
    report.title = QStringLiteral("Zestawienie obniżonych składek ub. zdr.");
    report.headerLines
        = {store.scalar(QStringLiteral("SELECT NazwaFirmy FROM PARAM WHERE Firma = ?"), {session.firma()}).toString(),
            QStringLiteral("Wynagrodzenie za okres: %1/%2").arg(wageMonth, 2, 10, QLatin1Char('0')).arg(wageYear)};
    // The column order must match the order of the nine values each ListRow is built from in the
    // loop below.
    report.columns = {{QStringLiteral("Kod Kasy\nChorych"), QString(), 16},
        {QStringLiteral("Symbol"), QStringLiteral("Dane pracownika"), 16},
        {QStringLiteral("Nazwisko"), QStringLiteral("Dane pracownika"), 35},
        {QStringLiteral("Imię"), QStringLiteral("Dane pracownika"), 25},
        {QStringLiteral("Podstawa do\nobliczenia\nskładki"), QString(), 24, reports::CellFormat::Amount, true},
        {QStringLiteral("Składka\nnależna"), QString(), 22, reports::CellFormat::Amount, true},
        {QStringLiteral("Składka\npobrana\n(ograniczona)"), QString(), 24, reports::CellFormat::Amount, true},
        {QStringLiteral("m-c"), QStringLiteral("Wynagrodzenie za okres"), 10, reports::CellFormat::Number},
        {QStringLiteral("rok"), QStringLiteral("Wynagrodzenie za okres"), 12, reports::CellFormat::Number}};

    // One rate serves both the lowered test and the due contribution, so the two agree for every
    // row.
    const double rate = payroll::healthContributionRate(session);
    // The period values are bound parameters, while the quoted table name and the order clause
    // from the print order are spliced into the text.
    QSqlQuery q = store.exec(
        QStringLiteral("SELECT K.KodKCH, K.PRACOWNI, K.Nazwisko, K.Imie, R.PodstUZ, R.UbZDR, R.MCks, R.ROKks FROM %1 R "
                       "JOIN KartaP K ON K.IDPrac = R.IDPRAC WHERE R.MCks = ? AND R.ROKks = ? ORDER BY %2")
            .arg(store.quotedTable(rok), payroll::employeeOrderBy(order)),
        {wageMonth, wageYear});
    QList<reports::ListRow> rows;
    while (q.next()) {
        const double base = q.value(4).toDouble();
        const double taken = q.value(5).toDouble();
        // Rows not judged lowered are skipped, so the report has no rows when no contribution in
        // the period was lowered.
        if (!payroll::isLoweredHealthContribution(taken, base, rate))
            continue;
        // The due contribution is computed here from base and rate rather than read from the
        // table; columns 4 and 5 are read once as doubles and reused.
        rows << reports::ListRow::single({q.value(0), q.value(1), q.value(2), q.value(3), base,
            payroll::dueHealthContribution(base, rate), taken, q.value(6), q.value(7)});
    }
    report.setRows(rows);
    return report;
}

}  // namespace zelbor::annual
