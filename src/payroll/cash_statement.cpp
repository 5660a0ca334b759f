/*
 * Builds the cash-payment list for one payroll list of a given month. It checks the monthly-list
 * rights, reads the list header and the company name, then sums each employee's amount to pay from
 * that month's PB period table. Employees whose card is marked for transfer are left out.
 * employeeOrderBy supplies the sort: by symbol or by name.
 */
#include "payroll/cash_statement.h"

#include "app/company_session.h"
#include "app/menu_catalog.h"
#include "app/menu_ids.h"
#include "app/rights.h"
#include "db/period_tables.h"
#include "db/record.h"
#include "db/sql_dialect.h"
#include "db/store.h"
#include "payroll/month_list.h"

#include <QSqlQuery>

namespace zelbor::payroll {

using db::field;
using db::matchingField;
using db::rowOf;
using db::rowsOf;

// Symbol order adds IDPrac as a tiebreaker, so equal symbols still print in a fixed order. Name
// order comes from the SQL dialect, applied to the "K." alias.
QString employeeOrderBy(PrintOrder order)
{
    return order == PrintOrder::Symbol ? QStringLiteral("K.PRACOWNI, K.IDPrac")
                                       : db::dialect::employeeNameOrder(QStringLiteral("K."));
}

reports::ListReport cashPaymentsReport(
    const app::CompanySession& session, int year, int month, qint64 listId, PrintOrder order)
{
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(app::menu::kListaMiesieczna));
    auto& store = session.store();
    const QVariantMap header = monthListHeader(session, year, month, listId);
    // The period table changes with the year and month, and a table name cannot be a bound
    // parameter, so its name is built and quoted by the store and then placed into the SQL text.
    const QString pb = store.quotedTable(db::periodTableName(db::PeriodFamily::PB, year, month));
    const QString company
        = store.scalar(QStringLiteral("SELECT NazwaFirmy FROM PARAM WHERE Firma = ?"), {session.firma()}).toString();

    reports::ListReport report;
    report.title = QStringLiteral("Zestawienie wynagrodzeń wypłacanych z kasy");
    report.headerLines = {company, field(header, QStringLiteral("Nazwa")).toString()};
    report.columns = {{QStringLiteral("Lp."), QString(), 12, reports::CellFormat::Number},
        {QStringLiteral("Symbol"), QString(), 22}, {QStringLiteral("Nazwisko"), QString(), 45},
        {QStringLiteral("Imię"), QString(), 30},
        {QStringLiteral("Do wypłaty"), QString(), 30, reports::CellFormat::Amount, true},
        {QStringLiteral("Podpis"), QString(), 45}};
    // every employee not paid by transfer, also one whose way of payment is
    // empty: nobody's pay may drop out of both the cash and the bank list
    QSqlQuery rows = store.exec(
        QStringLiteral("SELECT K.PRACOWNI, K.Nazwisko, K.Imie, SUM(PB.DOWYPLATY) FROM %1 PB JOIN KartaP K ON "
                       "K.IDPrac = PB.IDPRAC WHERE COALESCE(K.Narachun, '') <> 'T' AND PB.IDLISTA = ? "
                       "GROUP BY K.IDPrac, K.PRACOWNI, K.Nazwisko, K.Imie ORDER BY %2")
            .arg(pb, employeeOrderBy(order)),
        {listId});
    QList<reports::ListRow> lines;
    // Lp. is lines.size() + 1, taken before the append, so rows are numbered from 1 in the sorted
    // order. The summed amount becomes a double, and the signature cell stays empty for a
    // handwritten signature.
    while (rows.next()) {
        lines << reports::ListRow::single(
            {lines.size() + 1, rows.value(0), rows.value(1), rows.value(2), rows.value(3).toDouble(), QString()});
    }
    report.setRows(lines);
    // The blank first line separates the signature line from the table.
    report.closingLines = {QString(),
        QStringLiteral("Sporządził: ....................        Zatwierdził: "
                       "....................        Wypłacił: ....................")};
    return report;
}

}  // namespace zelbor::payroll
