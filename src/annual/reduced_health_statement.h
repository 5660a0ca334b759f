#pragma once

#include "payroll/cash_statement.h"
#include "reports/list_report.h"

namespace zelbor::app {
class CompanySession;
}

namespace zelbor::annual {

// "Zestawienie obniżonych składek ub. zdr.": from the annual register, the
// employees of a list's wage period whose health contribution was lowered to
// the amount of the computed tax, with the base, the contribution due and
// the one taken.
reports::ListReport reducedHealthContributionsReport(
    const app::CompanySession& session, int year, int month, qint64 listId, payroll::PrintOrder order);

}  // namespace zelbor::annual
