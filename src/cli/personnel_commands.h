#pragma once

#include "cli/cli_context.h"
#include "payroll/cash_statement.h"
#include "reports/list_report.h"

namespace zelbor::cli {

// The personnel file's commands: employees, absences, working time, ZUS
// codes and the defined employee list.
void addPersonnelCommands(std::map<QString, Command>& table);

// "Wydruki definiowane" for `print employees`: the chosen columns of the
// employees the filter passes.
reports::ListReport definedEmployeeList(
    Context& c, const QString& filterText, const QString& title, payroll::PrintOrder order);

}  // namespace zelbor::cli
