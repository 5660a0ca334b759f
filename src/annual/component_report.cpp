/*
 * Builds the year's component summary from the SKyyyy register. It checks the right and the month
 * range, refuses a year without a register, then sums KwotaC per component and health-insurance
 * mark over the months chosen by the cost period or the declaration period.
 */
#include "annual/component_report.h"

#include "annual/pit11.h"
#include "app/company_parameters.h"
#include "app/company_session.h"
#include "app/menu_catalog.h"
#include "app/menu_ids.h"
#include "app/rights.h"
#include "common/error.h"
#include "db/period_tables.h"
#include "db/record.h"
#include "db/store.h"
#include "payroll/component_names.h"

namespace zelbor::annual {

reports::ListReport componentYearReport(
    const app::CompanySession& session, int year, int fromMonth, int toMonth, ComponentPeriod period)
{
    // The right is checked before the range or the store is looked at.
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(app::menu::kRaportRoczny));
    // The range must lie within 1 to 12 and must not run backwards: 3 to 2 is refused, and 1 to 12
    // covers the whole year.
    if (fromMonth < 1 || toMonth > 12 || fromMonth > toMonth)
        throw Error::refused(QStringLiteral("Nieprawidłowy zakres miesięcy: od %1 do %2.").arg(fromMonth).arg(toMonth));
    auto& store = session.store();
    const QString sk = db::periodTableName(db::PeriodFamily::SK, year);
    if (!store.tableExists(sk))
        throw Error::refused(missingWageTableMessage(year));
    const bool cost = period == ComponentPeriod::Cost;
    reports::ListReport report;
    report.title = (cost ? QStringLiteral("Podsumowanie list płac zaliczonych w koszty roku %1")
                         : QStringLiteral("Podsumowanie list płac ujętych w deklaracjach roku %1"))
                       .arg(year)
        + QStringLiteral(", za miesiące od %1 do %2").arg(fromMonth).arg(toMonth);
    report.headerLines << db::field(app::loadParameters(session), QStringLiteral("NazwaFirmy")).toString();
    report.columns = {{QStringLiteral("Składnik"), QString(), 100}, {QStringLiteral("Ub. zdr."), QString(), 18},
        {QStringLiteral("Kwota"), QString(), 35, reports::CellFormat::Amount, true}};
    // Both conditions take the same three values, month range then year, so only the column pair
    // changes.
    const QString where = cost ? QStringLiteral("SK.MCkoszt BETWEEN ? AND ? AND SK.ROKkoszt = ?")
                               : QStringLiteral("SK.MCpl BETWEEN ? AND ? AND SK.ROKpl = ?");
    // The value list binds the month range and the year in that order; SK.TypSkl = ? is the one
    // placeholder it leaves. GROUP BY 1 and ORDER BY 1, 2 refer by position to the name expression
    // and the insurance mark.
    report.groups = payroll::componentTypeGroups(store,
        QStringLiteral("SELECT %3, SK.CzyUbZDR, COALESCE(SUM(SK.KwotaC), 0) FROM %1 SK %4"
                       "WHERE %2 AND SK.TypSkl = ? GROUP BY SK.IDSKLADNIK, SK.CzyUbZDR, 1 ORDER BY 1, 2")
            .arg(store.quotedTable(sk), where, payroll::kComponentName,
                payroll::componentNameJoins(QStringLiteral("SK"))),
        {fromMonth, toMonth, year});
    return report;
}

}  // namespace zelbor::annual
