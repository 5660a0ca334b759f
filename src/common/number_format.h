#pragma once

#include <QString>
#include <QVariant>

namespace zelbor {

// A number in plain decimal notation, as short as reads back to the same
// value and never with an exponent: 1234.5, 0.1, 100000000000000000000.
QString plainNumber(double value);

// A stored value as plain text: empty values empty, numbers plain.
QString plainText(const QVariant& value);

}  // namespace zelbor
