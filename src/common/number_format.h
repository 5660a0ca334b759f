#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

namespace zelbor {

// A number in plain decimal notation, as short as reads back to the same
// value and never with an exponent: 1234.5, 0.1, 100000000000000000000.
QString plainNumber(double value);

// A stored value as plain text: empty values empty, numbers plain.
QString plainText(const QVariant& value);

// An amount as a Polish clerk reads it, the format ",0.00": a space between
// thousands, a comma before the grosze, always two decimals
// (1234.5 -> "1 234,50", -0.5 -> "-0,50"); an empty value gives "".
QString formatAmount(const QVariant& value);
QString formatAmount(double value);

// A number in the Polish form with every decimal it has, never rounded:
// "4 500", "2 100,5", "1,23016".
QString formatExactNumber(double value);

// A date as the windows show it: "31.01.2002"; an invalid date gives "".
QString formatDisplayDate(const QDate& date);

// A stored number as a form shows it: amounts with two decimals
// ("4 500,00"), a number with more decimals with all of them ("1,23016"),
// so showing a value never rounds it.
QString formatStoredNumber(double value);

// Any number in the same form with the given decimals (1234.5, 3 ->
// "1 234,500"; 0.19, 0 -> "0").
QString formatNumber(double value, int decimals);

// A number with the system's decimal separator and nothing else, as
// export files carry it (1234.5 -> "1234.5" or "1234,5").
QString exportNumber(double value);

}  // namespace zelbor
