#pragma once

#include "payroll/cash_statement.h"
#include "reports/list_report.h"

namespace zelbor::app {
class CompanySession;
}

namespace zelbor::payroll {

// "Miesięczna lista płac": the printed list of one monthly list, a row of
// totals per employee in the chosen order and the sums of every amount,
// with the company in the page header and the signature fields at the end.
reports::ListReport payrollListReport(
    const app::CompanySession& session, int year, int month, qint64 listId, PrintOrder order);
// The same list with one employee's line only.
reports::ListReport employeePayrollListReport(
    const app::CompanySession& session, int year, int month, qint64 listId, qint64 idPrac);

// "Rozszerzona lista płac": the same with a second line per employee for
// the employer's contributions and the health insurance ("ob. skł." marks
// a contribution lowered to the tax), the sums covering both lines.
reports::ListReport extendedPayrollListReport(
    const app::CompanySession& session, int year, int month, qint64 listId, PrintOrder order);

}  // namespace zelbor::payroll
