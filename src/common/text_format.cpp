/*
 * Text helpers for printouts and export files: digits cut into dash-separated groups, texts fitted
 * to a fixed width, dates in fixed patterns, weekdays counted over a range, and values made fit
 * for tab-separated and spreadsheet cells. Both grouping formatters trim blanks and drop dashes
 * before regrouping, and the three day counters share one counting routine.
 */
#include "common/text_format.h"

#include "common/input_rule.h"

namespace zelbor {

namespace {

// Cuts digits into groups of the given sizes; what is left joins the last group.
QString regroup(const QString& digits, std::initializer_list<int> sizes)
{
    QStringList parts;
    int pos = 0;
    // Example: "123456789012" with 3, 3, 2, 2 gives 123, 456, 78, 90 and the leftover 12 joins the
    // last group, "123-456-78-9012"; a short "12345" stops early at "123-45"; an empty text gives
    // an empty result.
    for (int size : sizes) {
        if (pos >= digits.size())
            break;
        parts << digits.mid(pos, size);
        pos += size;
    }
    if (pos < digits.size() && !parts.isEmpty())
        parts.last() += digits.mid(pos);
    return parts.join(QLatin1Char('-'));
}

int countWeekdays(const QDate& from, const QDate& to, int firstDay, int lastDay)
{
    if (!from.isValid() || !to.isValid() || to < from)
        return 0;
    const qint64 days = from.daysTo(to) + 1;
    // Each whole week holds each weekday once, so it adds the size of the firstDay..lastDay range;
    // Monday to the next week's Wednesday is 10 days: one week gives 5, the remaining Monday,
    // Tuesday and Wednesday give 3, so 8.
    qint64 count = (days / 7) * (lastDay - firstDay + 1);
    // The days of the last, incomplete week, starting at `from`'s weekday.
    int weekday = from.dayOfWeek();
    for (qint64 i = 0; i < days % 7; ++i) {
        if (weekday >= firstDay && weekday <= lastDay)
            ++count;
        // Steps through Qt's 1 (Monday) to 7 (Sunday), wrapping 7 back to 1.
        weekday = weekday % 7 + 1;
    }
    return static_cast<int>(count);
}

}  // namespace

QString UsunMyslniki(const QString& text)
{
    QString result = text;
    result.remove(QLatin1Char('-'));
    return result;
}

QString FormatujNIP(const QString& nip)
{
    return regroup(UsunMyslniki(nip.trimmed()), {3, 3, 2, 2});
}

QString FormatujKodPocztowy(const QString& code)
{
    return regroup(UsunMyslniki(code.trimmed()), {2, 3});
}

QString TekstDoPola(const QString& text, int width)
{
    if (width <= 0)
        return QString();
    return text.left(width).leftJustified(width, QLatin1Char(' '));
}

QString DataDDMMRRRR(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("ddMMyyyy")) : QString();
}

QString DataDD_MM_RRRR(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd-MM-yyyy")) : QString();
}

QString DataDDMM(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("ddMM")) : QString();
}

int DniRobocze(const QDate& from, const QDate& to)
{
    return countWeekdays(from, to, Qt::Monday, Qt::Friday);
}

int DniSobot(const QDate& from, const QDate& to)
{
    return countWeekdays(from, to, Qt::Saturday, Qt::Saturday);
}

int DniNiedziel(const QDate& from, const QDate& to)
{
    return countWeekdays(from, to, Qt::Sunday, Qt::Sunday);
}

QString tabSeparatedCell(const QString& text)
{
    QString cell = text;
    for (QChar& c : cell) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    }
    return cell;
}

QString spreadsheetText(const QString& text)
{
    static const QString formulaStarts = QStringLiteral("=+-@");
    // Only a text that starts with a formula sign and does not parse as a number gets the
    // apostrophe, so "=A1" becomes "'=A1".
    if (text.isEmpty() || !formulaStarts.contains(text.front()) || input::parseNumber(text))
        return text;  // a number such as "-12,50" stays a number
    return QLatin1Char('\'') + text;
}

}  // namespace zelbor
