/*
 * Turns doubles into text: plain decimals without exponent for storage and export, and the Polish
 * display form with space-grouped thousands and a decimal comma. plainNumber underlies plainText,
 * exportNumber and the decimal count that lets formatExactNumber and formatStoredNumber show every
 * decimal. formatAmount rounds to whole grosze in integers.
 */
#include "common/number_format.h"

#include <QLocale>
#include <QRegularExpression>

#include <array>
#include <charconv>
#include <cmath>

namespace zelbor {

QString plainNumber(double value)
{
    if (!std::isfinite(value))
        return QString::number(value);
    // Also catches -0.0, so no "-0" is written.
    if (value == 0.0)
        return QStringLiteral("0");
    std::array<char, 400> buffer{};
    // With no precision, fixed to_chars gives the shortest digits that read back to the same
    // double; 400 bytes hold the longest such form.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    return QString::fromLatin1(buffer.data(), result.ptr - buffer.data());
}

QString plainText(const QVariant& value)
{
    if (value.isNull())
        return QString();
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return plainNumber(value.toDouble());
    return value.toString();
}

QString formatNumber(double value, int decimals)
{
    // Rounded half away from zero at the last decimal, as amounts are printed.
    const QString fixed = QString::number(std::fabs(value), 'f', decimals);
    const qsizetype point = fixed.indexOf(QLatin1Char('.'));
    QString whole = point < 0 ? fixed : fixed.left(point);
    // Inserts a space every three digits from the right: "1234567" becomes "1 234 567".
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, QLatin1Char(' '));
    // A minus appears only when a nonzero digit survives rounding: -0.004 at 2 decimals gives
    // "0,00".
    const bool negative = value < 0 && fixed.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return (negative ? QStringLiteral("-") : QString()) + whole
        + (point < 0 ? QString() : QLatin1Char(',') + fixed.mid(point + 1));
}

namespace {

int decimalsOf(double value)
{
    const QString plain = plainNumber(value);
    const qsizetype point = plain.indexOf(QLatin1Char('.'));
    return point < 0 ? 0 : static_cast<int>(plain.size() - point - 1);
}

}  // namespace

QString formatExactNumber(double value)
{
    return formatNumber(value, decimalsOf(value));
}

QString formatDisplayDate(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QString formatStoredNumber(double value)
{
    return formatNumber(value, std::max(2, decimalsOf(value)));
}

QString formatAmount(double value)
{
    // Rounded half away from zero at the grosz, as amounts are printed.
    const long long grosze = std::llround(value * 100.0);
    const bool negative = grosze < 0;
    const unsigned long long magnitude
        = negative ? static_cast<unsigned long long>(-grosze) : static_cast<unsigned long long>(grosze);
    QString whole = QString::number(magnitude / 100);
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, QLatin1Char(' '));
    return (negative ? QStringLiteral("-") : QString()) + whole + QLatin1Char(',')
        + QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

QString formatAmount(const QVariant& value)
{
    // Blank strings count as empty; a value that is no number comes back as its own text.
    if (value.isNull() || (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty()))
        return QString();
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? formatAmount(number) : value.toString();
}

QString exportNumber(double value)
{
    QString text = plainNumber(value);
    // QLocale() is the default locale, which is the system's unless the program changed it.
    return text.replace(QLatin1Char('.'), QLocale().decimalPoint());
}

}  // namespace zelbor
