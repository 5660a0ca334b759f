/*
 * Lays out the component catalogue as a list report with seven columns. Only the last column,
 * Stała, is formatted as an amount. There is one row per component returned by listComponents,
 * called with "Nazwa".
 */
#include "payroll/component_report.h"

#include "payroll/component_catalog.h"

namespace zelbor::payroll {

reports::ListReport componentCatalogueReport(const app::CompanySession& session)
{
    reports::ListReport report;
    report.title = QStringLiteral("Tabela składników");
    report.columns = {{QStringLiteral("Symbol"), QString(), 18}, {QStringLiteral("Nazwa"), QString(), 80},
        {QStringLiteral("Typ"), QString(), 12}, {QStringLiteral("Grupa"), QString(), 14},
        {QStringLiteral("Podatek"), QString(), 18}, {QStringLiteral("ZUS"), QString(), 18},
        {QStringLiteral("Stała"), QString(), 20, reports::CellFormat::Amount}};
    QList<reports::ListRow> rows;
    for (const auto& c : listComponents(session, QStringLiteral("Nazwa"))) {
        // The values are read by column name in the same order as the columns declared above, so
        // the two lists must change together.
        rows.append(reports::ListRow::single(
            {c.value(QStringLiteral("Symbol")), c.value(QStringLiteral("Nazwa")), c.value(QStringLiteral("TypSkl")),
                c.value(QStringLiteral("ObliczWG")), c.value(QStringLiteral("SymbolPodatku")),
                c.value(QStringLiteral("SymbolZUS")), c.value(QStringLiteral("STALA"))}));
    }
    report.setRows(rows);
    return report;
}

}  // namespace zelbor::payroll
