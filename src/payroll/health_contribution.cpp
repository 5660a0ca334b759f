/*
 * Looks up the company's health-insurance rate through its income-tax type and works out the
 * contribution due on a base, so it can be compared with the amount actually taken.
 */
#include "payroll/health_contribution.h"

#include "app/company_session.h"
#include "common/step_rounding.h"
#include "db/store.h"

namespace zelbor::payroll {

double healthContributionRate(const app::CompanySession& session)
{
    auto& store = session.store();
    QString taxType
        = store.scalar(QStringLiteral("SELECT A1 FROM PARAM WHERE Firma = ?"), {session.firma()}).toString().trimmed();
    if (taxType.isEmpty())
        taxType = QStringLiteral("PD");
    return store.scalar(QStringLiteral("SELECT ProcUbZ FROM SKLPOD WHERE Symbol = ?"), {taxType}).toDouble();
}

double dueHealthContribution(double base, double rate)
{
    return R(0.01, base * rate);
}

bool isLoweredHealthContribution(double taken, double base, double rate)
{
    // The taken amount goes through the same R(0.01, ...) as the due one, so both sides of this
    // exact comparison are treated alike.
    return R(0.01, taken) != dueHealthContribution(base, rate);
}

}  // namespace zelbor::payroll
