#pragma once

#include "reports/list_report.h"

namespace zelbor::app {
class CompanySession;
}

namespace zelbor::payroll {

// "Wydruki sortuj wg: " of the monthly list's printouts.
enum class PrintOrder { Symbol, Name };

// The ORDER BY terms of the order, over the employee cards as "K".
QString employeeOrderBy(PrintOrder order);

// "Zestawienie wynagrodzeń wypłacanych z kasy": the employees of a list who
// are not paid to a bank account, with their amount to pay and room for
// the signature.
reports::ListReport cashPaymentsReport(
    const app::CompanySession& session, int year, int month, qint64 listId, PrintOrder order);

}  // namespace zelbor::payroll
