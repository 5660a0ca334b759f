#include "payroll/gross_from_net.h"

#include <cmath>

namespace zelbor::payroll {

double grossFromNet(const GrossFromNetInput& in)
{
    if (std::fabs(1.0 - in.rate) < 1e-12)
        return 0.0;
    return in.factor * (in.net - in.costs * in.rate - in.relief) / (1.0 - in.rate);
}

}  // namespace zelbor::payroll
