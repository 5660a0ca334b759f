#include "common/percent.h"

#include "common/input_rule.h"
#include "common/number_format.h"

#include <cmath>

namespace zelbor {

double percentToFraction(const QString& typed, bool* ok)
{
    const std::optional<double> value = input::parseNumber(typed);
    if (ok)
        *ok = value.has_value() || typed.trimmed().isEmpty();
    // the typed percent divided by 100, rounded so that what was typed
    // comes back unchanged
    return value ? std::round(*value * 1e8) / 1e10 : 0.0;
}

QString fractionToPercent(const QVariant& stored)
{
    if (!stored.isValid() || stored.isNull() || stored.toString().trimmed().isEmpty())
        return QString();
    // every decimal the stored rate has, at least two (19,00; 1,23016)
    return formatStoredNumber(std::round(stored.toDouble() * 100.0 * 1e8) / 1e8);
}

}  // namespace zelbor
