#include "payroll/gross_from_net.h"

#include "common/error.h"
#include "common/input_rule.h"

#include <cmath>

namespace zelbor::payroll {

double grossFromNet(const GrossFromNetInput& in)
{
    input::checkedNumber(QStringLiteral("Kwota netto"), in.net, input::NumberRange::nonNegative());
    input::checkedNumber(QStringLiteral("Koszty uzyskania"), in.costs, input::NumberRange::nonNegative());
    input::checkedNumber(QStringLiteral("Ulga podatkowa"), in.relief, input::NumberRange::nonNegative());
    input::checkedNumber(QStringLiteral("Stawka podatku dochodowego"), in.rate, {0, 1, -1});
    input::checkedNumber(QStringLiteral("Współczynnik fund. społ."), in.factor, {0, 100, -1});
    if (std::fabs(1.0 - in.rate) < 1e-12)
        return 0.0;
    const double gross = in.factor * (in.net - in.costs * in.rate - in.relief) / (1.0 - in.rate);
    if (!std::isfinite(gross))
        throw Error(QStringLiteral("Kwoty brutto nie da się obliczyć z podanych wartości."));
    return gross;
}

}  // namespace zelbor::payroll
