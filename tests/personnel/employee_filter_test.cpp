/*
 * Tests EmployeeFilter, which parses a typed condition over a fixed list of card fields and then
 * matches employee maps against it. Each case parses once and collects which of three sample
 * employees match. Refused conditions are caught through refusalOf. The samples cover dates, a
 * NULL date and flag, numbers, and Polish letters in both cases.
 */
#include "personnel/employee_filter.h"
#include "test_support.h"

#include <QDate>

#include <gtest/gtest.h>

namespace zelbor::test {
namespace {

using personnel::EmployeeFilter;

// Only these fields may be named in a condition; any other name is refused.
const QStringList kFields = {"Nazwisko", "Imie", "DataUR", "PrawoJazdy", "StalA", "Miejscowosc"};

// Returns the surnames of the matching samples in their list order, so each expected list keeps
// that order.
QStringList passing(const QString& condition, EmployeeFilter::Options options = {})
{
    const QList<QVariantMap> employees = {
        {{"Nazwisko", "Adamski"}, {"Imie", "Ewa"}, {"DataUR", QDate(1968, 5, 1)}, {"PrawoJazdy", 1}, {"StalA", 3000.0},
            {"Miejscowosc", "Łódź"}},
        {{"Nazwisko", "Kowalski"}, {"Imie", "Jan"}, {"DataUR", QDate(1975, 1, 1)}, {"PrawoJazdy", 0}, {"StalA", 4500.0},
            {"Miejscowosc", "Warszawa"}},
        {{"Nazwisko", "Andrzejewska"}, {"Imie", "EWA"}, {"DataUR", QVariant()}, {"PrawoJazdy", QVariant()},
            {"StalA", 2500.0}, {"Miejscowosc", "łódź"}},
    };
    const EmployeeFilter filter = EmployeeFilter::parse(condition, kFields, options);
    QStringList names;
    for (const auto& e : employees) {
        if (filter.matches(e))
            names << e.value("Nazwisko").toString();
    }
    return names;
}

TEST(EmployeeFilterTest, ConditionsOfTheFilterWindow)
{
    struct Case {
        const char* condition;
        QStringList names;
    };
    // 'A*' matches a leading part, and 70-01-01 is read as 1970: only the 1968 birth lies before
    // it. True and False compare with 1 and 0, NULL matches only empty values, and ŁÓDŹ matches
    // both spellings of Łódź.
    const Case cases[] = {
        {"Nazwisko='A*'", {"Adamski", "Andrzejewska"}},
        {"Imie='EWA'", {"Adamski", "Andrzejewska"}},  // letter case ignored by default
        {"DataUR=NULL", {"Andrzejewska"}},
        {"DataUR<70-01-01", {"Adamski"}},
        {"DataUR >= 1970-01-01", {"Kowalski"}},
        {"PrawoJazdy=True", {"Adamski"}},
        {"PrawoJazdy=False", {"Kowalski"}},
        {"PrawoJazdy=NULL", {"Andrzejewska"}},
        {"StalA > 2800 AND (Imie = 'Jan' OR Nazwisko = 'Adamski')", {"Adamski", "Kowalski"}},
        {"StalA<>3000", {"Kowalski", "Andrzejewska"}},
        {"Miejscowosc='ŁÓDŹ'", {"Adamski", "Andrzejewska"}},
        {"nazwisko = \"kowalski\"", {"Kowalski"}},
        {"", {"Adamski", "Kowalski", "Andrzejewska"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(passing(QString::fromUtf8(c.condition)), c.names) << c.condition;
}

TEST(EmployeeFilterTest, CaseAndLeadingPartOptions)
{
    // The first option makes letter case count, and the second lets a value match a leading part
    // of the field. With both set, 'kowal' fails on case.
    EXPECT_EQ(passing("Imie='EWA'", {true, false}), QStringList{"Andrzejewska"});
    EXPECT_EQ(passing("Nazwisko='Kowal'"), QStringList{});
    EXPECT_EQ(passing("Nazwisko='Kowal'", {false, true}), QStringList{"Kowalski"});
    EXPECT_EQ(passing("Nazwisko='kowal'", {true, true}), QStringList{});
}

TEST(EmployeeFilterTest, UnreadableConditionsAreRefused)
{
    // Cases: a missing value, a missing operator, an unknown field, an unclosed quote or
    // parenthesis, a dangling AND, a second statement, a doubled operator, an ordering against
    // NULL, and two comparisons without a connective.
    const char* bad[] = {"Nazwisko=", "Nazwisko 'A*'", "Haslo='x'", "Nazwisko='A", "(Imie='Jan'", "Imie='Jan' AND",
        "Imie='Jan'; DELETE FROM KartaP", "Nazwisko==", "StalA > NULL", "Imie='Jan' Nazwisko"};
    for (const char* condition : bad) {
        EXPECT_NE(refusalOf([&] { EmployeeFilter::parse(QString::fromUtf8(condition), kFields); }),
            QStringLiteral("<accepted>"))
            << condition;
    }
}

// Typed text cannot exhaust the stack: deep nesting and endless chains are
// refused with a message; what stays within the bounds still works.
TEST(EmployeeFilterTest, DepthAndLengthAreBounded)
{
    // 50000 levels of parentheses are refused with a message about parentheses.
    const QString deep
        = QString(50000, QLatin1Char('(')) + QStringLiteral("Imie='Jan'") + QString(50000, QLatin1Char(')'));
    EXPECT_TRUE(refusalOf([&] { EmployeeFilter::parse(deep, kFields); }).contains(QStringLiteral("nawiasów")));
    // 100000 comparisons joined by AND are refused with a message about comparisons.
    QStringList chain(100000, QStringLiteral("Imie='Jan'"));
    EXPECT_TRUE(refusalOf([&] {
        EmployeeFilter::parse(chain.join(QStringLiteral(" AND ")), kFields);
    }).contains(QStringLiteral("porównań")));
    // 64 levels of parentheses are still accepted and match.
    const QString nested = QString(64, QLatin1Char('(')) + QStringLiteral("Imie='Jan'") + QString(64, QLatin1Char(')'));
    const EmployeeFilter filter = EmployeeFilter::parse(nested, kFields);
    EXPECT_TRUE(filter.matches({{QStringLiteral("Imie"), QStringLiteral("Jan")}}));
}

}  // namespace
}  // namespace zelbor::test
