#include "common/step_rounding.h"

#include <cfloat>
#include <cmath>

namespace zelbor {

namespace {

// Whole steps: a half goes up, anything below it down. The tolerance
// covers what the double of a decimal amount lacks (a few units in the
// last place); a real fraction of a grosz is far above it.
double halfUp(double units)
{
    const double tolerance = 1e-7 + std::fabs(units) * 4.0 * DBL_EPSILON;
    return std::floor(units + 0.5 + tolerance);
}

}  // namespace

double roundHalfEven(double v)
{
    const double lower = std::floor(v);
    const double diff = v - lower;
    if (diff < 0.5)
        return lower;
    if (diff > 0.5)
        return lower + 1.0;
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

double R(double step, double v)
{
    if (step == 0.0)
        return v;
    // Steps below one (0.01, 0.1) are worked as their whole reciprocal so that
    // the result is the double nearest to the decimal amount (10.01, not
    // 10.010000000000002).
    const double reciprocal = 1.0 / step;
    const double wholeReciprocal = std::round(reciprocal);
    if (step < 1.0 && std::fabs(reciprocal - wholeReciprocal) < 1e-9)
        return halfUp(v * wholeReciprocal) / wholeReciprocal;
    return halfUp(v / step) * step;
}

}  // namespace zelbor
