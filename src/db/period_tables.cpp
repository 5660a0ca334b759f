/*
 * Maps each period family to its table-name prefix and to whether its names carry a month, then
 * builds names as prefix, four-digit year and optional two-digit month, and parses such names
 * back. The single kFamilies table serves both directions. familyName looks a family up when a
 * name is built. parsePeriodTableName scans the table by prefix and by monthly flag, which is what
 * separates the two ZL families. Parsing strips a ".db" or ".dbf" ending first, so file names and
 * table names parse alike.
 */
#include "db/period_tables.h"

#include <QRegularExpression>

namespace zelbor::db {

namespace {

// One row of kFamilies: the family, its name prefix, and whether its names end in a month.
struct FamilyName {
    PeriodFamily family;
    const char* prefix;
    bool monthly;
};

// ZL is both a monthly and a yearly prefix; the digit count tells them apart.
constexpr FamilyName kFamilies[] = {
    {PeriodFamily::PA, "PA", true},
    {PeriodFamily::PB, "PB", true},
    {PeriodFamily::PL, "PL", true},
    {PeriodFamily::PK, "PK", true},
    {PeriodFamily::ZLmc, "ZL", true},
    {PeriodFamily::ZLrok, "ZL", false},
    {PeriodFamily::ROK, "ROK", false},
    {PeriodFamily::PR, "PR", false},
    {PeriodFamily::PS, "PS", false},
    {PeriodFamily::SK, "SK", false},
    {PeriodFamily::CP, "CP", false},
};

// Linear search over kFamilies. A family with no row gives nullptr, which periodPrefix turns into
// an empty prefix and isMonthly into false.
const FamilyName* familyName(PeriodFamily family)
{
    for (const auto& f : kFamilies) {
        if (f.family == family)
            return &f;
    }
    return nullptr;
}

}  // namespace

QString periodPrefix(PeriodFamily family)
{
    const auto* f = familyName(family);
    return f ? QString::fromLatin1(f->prefix) : QString();
}

bool isMonthly(PeriodFamily family)
{
    const auto* f = familyName(family);
    return f && f->monthly;
}

QString periodTableName(const QString& prefix, int year, int month)
{
    // The year is padded to four digits and a positive month to two: prefix "PA", year 2000, month
    // 7 gives "PA2000" then "07", so "PA200007". A month of 0 or less adds nothing.
    QString name = prefix + QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
    if (month > 0)
        name += QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
    return name;
}

QString periodTableName(PeriodFamily family, int year, int month)
{
    // A yearly family drops any month it is given, so ROK with year 2002 and month 5 still yields
    // "ROK2002".
    return periodTableName(periodPrefix(family), year, isMonthly(family) ? month : 0);
}

QString withoutFileExtension(const QString& name)
{
    // Anchored at the end, so only a final extension is removed, in any letter case.
    static const QRegularExpression ext(QStringLiteral("\\.(db|dbf)$"), QRegularExpression::CaseInsensitiveOption);
    QString result = name;
    result.remove(ext);
    return result;
}

std::optional<PeriodTableName> parsePeriodTableName(const QString& name)
{
    // Two or three letters, four year digits and an optional two month digits; any other length
    // fails the match.
    static const QRegularExpression pattern(QStringLiteral("^([A-Za-z]{2,3})(\\d{4})(\\d{2})?$"));
    const auto match = pattern.match(withoutFileExtension(name));
    if (!match.hasMatch())
        return std::nullopt;
    const QString prefix = match.captured(1).toUpper();
    const bool monthly = match.hasCaptured(3) && !match.captured(3).isEmpty();
    const int month = monthly ? match.captured(3).toInt() : 0;
    // "PA200013" is refused here rather than being read as some other name.
    if (monthly && (month < 1 || month > 12))
        return std::nullopt;
    // The prefix was upper-cased, so "zl2002" finds ZLrok and "ZL200201" finds ZLmc. A known
    // prefix with the wrong digit count, such as "PA2000", matches no row and gives nullopt.
    for (const auto& f : kFamilies) {
        if (prefix == QLatin1String(f.prefix) && monthly == f.monthly)
            return PeriodTableName{f.family, match.captured(2).toInt(), month};
    }
    return std::nullopt;
}

}  // namespace zelbor::db
