/*
 * A double spin box that shows numbers through formatNumber and reads them through
 * input::parseNumber, with a validator that refuses impossible keystrokes outright.
 */
#include "ui/number_box.h"

#include "common/input_rule.h"
#include "common/number_format.h"

#include <QLocale>
#include <QRegularExpression>

namespace zelbor::ui {

NumberBox::NumberBox(QWidget* parent, int decimals) : QDoubleSpinBox(parent)
{
    setLocale(QLocale(QLocale::Polish, QLocale::Poland));
    setDecimals(decimals);
    setRange(-input::NumberRange::kLargest, input::NumberRange::kLargest);
    setGroupSeparatorShown(true);
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
}

QString NumberBox::textFromValue(double value) const
{
    return formatNumber(value, decimals());
}

double NumberBox::valueFromText(const QString& text) const
{
    // Text that cannot be read keeps the current value.
    return input::parseNumber(text).value_or(value());
}

QValidator::State NumberBox::validate(QString& text, int&) const
{
    // Checks shape only: an optional sign, digits with plain, no-break or narrow no-break spaces,
    // then one comma or dot with its decimals captured as group 2.
    static const QRegularExpression partial(QStringLiteral("^[+-]?[\\d \\x{00A0}\\x{202F}]*([.,](\\d*))?$"));
    const QRegularExpressionMatch match = partial.match(text);
    // With 2 decimals, "12,345" is Invalid and the keystroke is refused.
    if (!match.hasMatch() || match.captured(2).size() > decimals())
        return QValidator::Invalid;
    const std::optional<double> number = input::parseNumber(text);
    if (!number)
        return QValidator::Intermediate;
    // Text of the right shape that does not parse, or a number out of range, stays Intermediate so
    // typing can continue.
    return *number >= minimum() && *number <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
}

}  // namespace zelbor::ui
