#pragma once

#include <QString>
#include <QVariant>

namespace zelbor {

// Rates are typed and shown in percent and stored as fractions:
// "19,52" -> 0.1952 -> "19,52". The typed text goes through the input
// rule; `ok` tells whether it could be read (an empty text can: it is 0).
double percentToFraction(const QString& typed, bool* ok = nullptr);
QString fractionToPercent(const QVariant& stored);

}  // namespace zelbor
