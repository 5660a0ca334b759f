/*
 * Reads and checks typed numbers, dates and texts, refusing bad ones with Error::refused messages
 * that name the field. number() and date() treat blank text as no value and parse with parseNumber
 * or parseDate. For numbers, number() first compares the typed decimals with the range, then
 * checkedNumber tests the value for finiteness, bounds and decimals. The helpers strip group
 * spaces, count typed decimals and shorten echoed input.
 */
#include "common/input_rule.h"

#include "common/error.h"
#include "common/number_format.h"

#include <QRegularExpression>

#include <cmath>

namespace zelbor::input {

namespace {

// Spaces a clerk or a copied amount may put between thousands: the plain
// space, the no-break space and the narrow no-break space Qt's Polish
// locale writes.
QString withoutGroupSpaces(QString text)
{
    text.remove(QChar(0x00A0));
    text.remove(QChar(0x202F));
    text.remove(QLatin1Char(' '));
    return text;
}

int decimalsOf(const QString& text)
{
    // Counts the characters after the first comma or dot, so typed trailing zeros count: "1,500"
    // gives 3.
    const qsizetype separator = text.indexOf(QRegularExpression(QStringLiteral("[.,]")));
    return separator < 0 ? 0 : static_cast<int>(text.size() - separator - 1);
}

QString shown(const QString& text)
{
    // Keeps echoed input to 40 characters so a long paste does not fill the message.
    return text.size() > 40 ? text.left(40) + QStringLiteral("…") : text;
}

}  // namespace

std::optional<double> parseNumber(const QString& text)
{
    // The integer part is plain digits, or one to three digits followed by space-separated groups
    // of exactly three: "2 100" passes, "21 00" does not. Every part is optional, so the digit
    // test below turns away texts such as "-" or ",".
    static const QRegularExpression form(
        QStringLiteral("^[+-]?(\\d+|\\d{1,3}([ \\x{00A0}\\x{202F}]\\d{3})+)?([.,]\\d+)?$"));
    const QString trimmed = text.trimmed();
    if (!form.match(trimmed).hasMatch() || !trimmed.contains(QRegularExpression(QStringLiteral("\\d"))))
        return std::nullopt;
    QString plain = withoutGroupSpaces(trimmed);
    plain.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = plain.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool isDateInRange(const QDate& date)
{
    return date.isValid() && date.year() >= 1900 && date.year() <= 2099;
}

std::optional<QDate> parseDate(const QString& text)
{
    // The patterns fix the shape before QDate parses it. A well-shaped date that does not exist
    // (2023-02-30) gives an invalid QDate and is refused below, like text that matches neither
    // pattern.
    static const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    static const QRegularExpression polish(QStringLiteral("^\\d{1,2}\\.\\d{1,2}\\.\\d{4}$"));
    const QString trimmed = text.trimmed();
    QDate date;
    if (iso.match(trimmed).hasMatch())
        date = QDate::fromString(trimmed, QStringLiteral("yyyy-MM-dd"));
    else if (polish.match(trimmed).hasMatch())
        date = QDate::fromString(trimmed, QStringLiteral("d.M.yyyy"));
    if (!isDateInRange(date))
        return std::nullopt;
    return date;
}

double checkedNumber(const QString& field, double value, const NumberRange& range)
{
    if (!std::isfinite(value))
        throw Error::refused(QStringLiteral("Pole %1: wartość nie jest liczbą skończoną.").arg(field));
    if (value < range.min || value > range.max)
        throw Error::refused(QStringLiteral("Pole %1: wartość %2 jest poza zakresem od %3 do %4.")
                                 .arg(field, plainNumber(value), plainNumber(range.min), plainNumber(range.max)));
    if (range.decimals >= 0) {
        const double scale = std::pow(10.0, range.decimals);
        const double scaled = value * scale;
        // The tolerance scales with the value to absorb binary error: 0.29 times 100 is
        // 28.999999999999996 and passes, while 0.295 gives 29.5 and is refused.
        if (std::abs(scaled - std::round(scaled)) > 1e-6 * std::max(1.0, std::abs(scaled)))
            throw Error::refused(range.decimals == 0
                    ? QStringLiteral("Pole %1: wartość musi być liczbą całkowitą.").arg(field)
                    : QStringLiteral("Pole %1: najwyżej %2 miejsca po przecinku.").arg(field).arg(range.decimals));
    }
    return value;
}

std::optional<double> number(const QString& field, const QString& text, const NumberRange& range)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<double> value = parseNumber(text);
    if (!value)
        throw Error::refused(QStringLiteral("Pole %1: „%2” nie jest liczbą (np. 2 100,50).").arg(field, shown(text)));
    // The typed digits are checked before the value, so "5,10" is refused with decimals 1 even
    // though checkedNumber would accept 5.1.
    if (range.decimals >= 0 && decimalsOf(withoutGroupSpaces(text.trimmed())) > range.decimals)
        throw Error::refused(range.decimals == 0
                ? QStringLiteral("Pole %1: wartość musi być liczbą całkowitą.").arg(field)
                : QStringLiteral("Pole %1: najwyżej %2 miejsca po przecinku.").arg(field).arg(range.decimals));
    return checkedNumber(field, *value, range);
}

std::optional<QDate> date(const QString& field, const QString& text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<QDate> value = parseDate(text);
    if (!value)
        throw Error::refused(
            QStringLiteral("Pole %1: „%2” nie jest prawidłową datą (RRRR-MM-DD lub DD.MM.RRRR, lata 1900–2099).")
                .arg(field, shown(text)));
    return value;
}

QString text(const QString& field, const QString& value, int width, Lines lines)
{
    for (const QChar c : value) {
        const bool lineEnd = c == QLatin1Char('\n') || c == QLatin1Char('\r');
        // Tab, NUL, escape and, in one-line fields, CR and LF all fall in Other_Control.
        if (c.category() == QChar::Other_Control && !(lineEnd && lines == Lines::Many))
            throw Error::refused(QStringLiteral("Pole %1: tekst zawiera niedozwolony znak sterujący.").arg(field));
    }
    // Length is counted in UTF-16 units, so a character outside the basic plane counts as two.
    if (width > 0 && value.size() > width)
        throw Error::refused(QStringLiteral("Pole %1: tekst ma %2 znaków, pole mieści najwyżej %3.")
                                 .arg(field)
                                 .arg(value.size())
                                 .arg(width));
    return value;
}

}  // namespace zelbor::input
