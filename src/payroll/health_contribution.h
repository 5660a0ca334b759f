#pragma once

namespace zelbor::app {
class CompanySession;
}

namespace zelbor::payroll {

// The health-insurance rate of the company's income-tax type (PARAM.A1,
// "PD" when empty).
double healthContributionRate(const app::CompanySession& session);

// The contribution due on a base, before any lowering to the tax.
double dueHealthContribution(double base, double rate);

// Whether the contribution taken was lowered below the one due (to the
// amount of the computed tax).
bool isLoweredHealthContribution(double taken, double base, double rate);

}  // namespace zelbor::payroll
