#pragma once

// The one rule every typed or passed-in number, date and text goes through
// before it reaches a column: the command line, the windows, corrections
// and the store itself use it, so a value is read the same way everywhere.

#include <QDate>
#include <QString>

#include <optional>

namespace zelbor::input {

// What a number field takes.
struct NumberRange {
    double min = -kLargest;
    double max = kLargest;
    int decimals = -1;  // the most decimals allowed; -1 any
    static constexpr double kLargest = 1e12;  // a trillion złoty is no payroll amount

    static NumberRange amount() { return {-kLargest, kLargest, 2}; }
    static NumberRange nonNegative() { return {0, kLargest, -1}; }
    static NumberRange whole(double low, double high) { return {low, high, 0}; }
};

// A number as a clerk types it: an optional sign, digits with spaces as
// thousands separators, one decimal comma or dot ("2 100,50", "2100.5",
// "-0,5"). No exponent, no "nan" or "inf", nothing else. Empty text is no
// number.
std::optional<double> parseNumber(const QString& text);

// A date that exists: "RRRR-MM-DD" or "DD.MM.RRRR", years 1900 to 2099.
std::optional<QDate> parseDate(const QString& text);
bool isDateInRange(const QDate& date);

// The same, refusing with a message that names the field. An empty text
// gives no value (the field is emptied).
std::optional<double> number(const QString& field, const QString& text, const NumberRange& range = {});
std::optional<QDate> date(const QString& field, const QString& text);

// A value already read (from a window's spin box, a computation, a
// correction): refused when it is not finite, outside the range or has
// more decimals than the range allows.
double checkedNumber(const QString& field, double value, const NumberRange& range = {});

// Text for a field of `width` characters: refused when longer or when it
// holds a control character (tab, escape, NUL …; line ends only where the
// field is a note of several lines); width 0 checks only the characters.
enum class Lines { One, Many };
QString text(const QString& field, const QString& value, int width = 0, Lines lines = Lines::One);

}  // namespace zelbor::input
