/*
 * Decides whether a ZUS item is skipped for an employee in a given month, and scales a partial
 * month's base up to a whole month. ZusExemptions::fromRow reads the limits from an item row,
 * where empty values mean no limit. isExempt compares them with the employee's facts using month
 * indexes.
 */
#include "payroll/zus_exemptions.h"

#include "db/record.h"
#include "db/store.h"

#include <algorithm>

namespace zelbor::payroll {

namespace {

int wholeNumber(const QVariantMap& row, const char* name)
{
    const QVariant v = db::field(row, QString::fromLatin1(name));
    return db::isEmptyValue(v) ? 0 : v.toInt();
}

// Months counted from year 0, so that months compare and subtract.
int monthIndex(int year, int month)
{
    // Month 1 of year Y has index 12·Y, so consecutive months differ by exactly 1, even across a
    // year boundary.
    return year * 12 + month - 1;
}

}  // namespace

ZusExemptions ZusExemptions::fromRow(const QVariantMap& sklZus)
{
    ZusExemptions e;
    const QVariant min = db::field(sklZus, QStringLiteral("MinPodst"));
    // Only a positive minimum is kept. Zero or empty means no minimum.
    if (!db::isEmptyValue(min) && min.toDouble() > 0)
        e.minBase = min.toDouble();
    e.ageWoman = wholeNumber(sklZus, "WiekK");
    e.ageMan = wholeNumber(sklZus, "WiekM");
    e.monthsAfterLeave = wholeNumber(sklZus, "McPoUrlopie");
    return e;
}

bool isExempt(const ZusExemptions& rule, const ExemptionFacts& facts)
{
    const int now = monthIndex(facts.year, facts.month);
    if (rule.minBase && facts.monthBase < *rule.minBase)
        return true;
    const QString plec = facts.plec.trimmed().toUpper();
    // The age limit depends on the gender letter "K" or "M". Any other value means no age limit.
    const int age = plec == QLatin1String("K") ? rule.ageWoman : plec == QLatin1String("M") ? rule.ageMan : 0;
    if (age > 0 && facts.dataUR.isValid()) {
        const QDate reached = facts.dataUR.addYears(age);
        // The item is still charged in the month the age is reached and is skipped from the
        // following month on.
        if (now > monthIndex(reached.year(), reached.month()))
            return true;
    }
    if (rule.monthsAfterLeave > 0 && facts.powrotUrlop.isValid()) {
        const int back = monthIndex(facts.powrotUrlop.year(), facts.powrotUrlop.month());
        // The months after the return month are exempt. For example, with 3 months and a return at
        // index 100, indexes 101 to 103 are exempt.
        if (now > back && now <= back + rule.monthsAfterLeave)
            return true;
    }
    return false;
}

double wholeMonthBase(double base, int year, int month, const QDate& hired, const QDate& left)
{
    const QDate first(year, month, 1);
    const QDate last(year, month, first.daysInMonth());
    const QDate from = hired.isValid() ? std::max(hired, first) : first;
    const QDate to = left.isValid() ? std::min(left, last) : last;
    const qint64 employed = from.daysTo(to) + 1;
    // An employment that ends before it begins in this month, or one that covers the whole month,
    // returns the base unchanged.
    if (employed <= 0 || employed >= first.daysInMonth())
        return base;
    // For example, 15 days employed in a 30-day month doubles the base.
    return base * first.daysInMonth() / double(employed);
}

}  // namespace zelbor::payroll
