#pragma once

#include "cli/cli_context.h"
#include "cli/tax_printouts.h"
#include "summaries/charts.h"

#include <functional>

namespace zelbor::cli {

// The summaries' commands: the monthly views by list, employee and
// component, the two trees, the pay summary by groups with its printout
// columns, and the expected pay.
void addSummaryCommands(std::map<QString, Command>& table);

// Their printouts for `print`: "lists-summary", "component-employees",
// "groups" and "expected-pay"; nothing when `args` names another.
std::optional<TaxPrintout> summaryPrintout(Context& c, QStringList& args);
QString summaryPrintoutUsage();

// Charts are drawn by Qt Charts, a widgets library the commands do not
// link: the program that runs them gives the drawing of a PNG file when it
// starts. Without it, "chart" is refused.
using ChartWriter = std::function<void(const summaries::ChartData&, const QString& path)>;
void setChartWriter(ChartWriter writer);

}  // namespace zelbor::cli
