/*
 * Tests the input rules that turn clerk-typed text into values or into refusals that name the
 * field. parseNumber accepts a comma or dot as the decimal sign and spaces or no-break spaces only
 * between groups of three digits. It refuses words, non-finite values, hex and stray separators.
 * parseDate accepts only real calendar dates in the shown formats and years. number,
 * checkedNumber, date and text throw an Error whose message names the field, and
 * NumberRange::amount() limits values to two decimal places.
 */
#include "common/error.h"
#include "common/input_rule.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zelbor::test {
namespace {

// An empty value means the text must be refused.
struct NumberCase {
    const char* text;
    std::optional<double> value;
};

// What a clerk types for a number, and what the one rule reads from it.
TEST(InputRule, ReadsNumbersAsAClerkTypesThem)
{
    const NumberCase cases[] = {
        {"2100,50", 2100.5},
        {"2100.50", 2100.5},
        {"2 100,50", 2100.5},
        {"1 234 567,89", 1234567.89},
        {"2\u00a0100,50", 2100.5},  // a no-break space, as amounts are shown
        {"-0,5", -0.5},
        {"  42 ", 42},
        {",5", 0.5},
        {"abc", std::nullopt},
        {"3ooo", std::nullopt},
        {"nan", std::nullopt},
        {"inf", std::nullopt},
        {"-inf", std::nullopt},
        {"1e308", std::nullopt},
        {"1,2,3", std::nullopt},
        {"21 00", std::nullopt},  // a space that does not separate thousands
        {"2100,", std::nullopt},
        {"-", std::nullopt},
        {"", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto read = input::parseNumber(QString::fromUtf8(c.text));
        EXPECT_EQ(read.has_value(), c.value.has_value()) << c.text;
        // Presence has already been compared above, so the value is compared only when both sides
        // have one.
        if (read && c.value) {
            EXPECT_DOUBLE_EQ(*read, *c.value) << c.text;
        }
    }
}

TEST(InputRule, ReadsOnlyDatesThatExist)
{
    // ISO and dotted day-first forms are read. Impossible days, year 0, the far years 1800 and
    // 9999, unpadded parts and two-digit years give no date.
    const std::pair<const char*, QDate> cases[] = {
        {"2002-01-31", QDate(2002, 1, 31)},
        {"31.01.2002", QDate(2002, 1, 31)},
        {"2000-02-29", QDate(2000, 2, 29)},
        {"2002-02-30", QDate()},
        {"2001-02-29", QDate()},
        {"0000-00-00", QDate()},
        {"hello", QDate()},
        {"1800-01-01", QDate()},
        {"9999-12-31", QDate()},
        {"2002-1-5", QDate()},
        {"02-01-31", QDate()},
    };
    for (const auto& [text, date] : cases) {
        const auto read = input::parseDate(QString::fromLatin1(text));
        // value_or(QDate()) turns a refusal into an invalid QDate so both outcomes compare in one
        // assertion.
        EXPECT_EQ(read.value_or(QDate()), date) << text;
    }
}

TEST(InputRule, RefusesWithTheFieldNamed)
{
    EXPECT_EQ(refusalOf([] { input::number(QStringLiteral("StalA"), QStringLiteral("abc")); }),
        QStringLiteral("Pole StalA: „abc” nie jest liczbą (np. 2 100,50)."));
    EXPECT_TRUE(refusalOf([] {
        // Three decimals in an amount are refused even though the text is a valid number.
        input::number(QStringLiteral("KwotaC"), QStringLiteral("10,005"), input::NumberRange::amount());
    }).contains(QStringLiteral("najwyżej 2 miejsca po przecinku")));
    // checkedNumber applies the same limits to a value that is already a double: NaN, magnitude
    // 1e13 and a third decimal place are all refused.
    EXPECT_TRUE(
        refusalOf([] { input::checkedNumber(QStringLiteral("X"), std::nan("")); }).contains(QStringLiteral("X")));
    EXPECT_TRUE(
        refusalOf([] { input::checkedNumber(QStringLiteral("X"), 1e13); }).contains(QStringLiteral("zakresem")));
    EXPECT_TRUE(refusalOf([] {
        input::checkedNumber(QStringLiteral("X"), 10.001, input::NumberRange::amount());
    }).contains(QStringLiteral("po przecinku")));
    // 2169.68 has no exact double, yet it passes the two-decimal rule here; "<accepted>" is what
    // this check expects when no refusal was raised.
    EXPECT_EQ(refusalOf([] { input::checkedNumber(QStringLiteral("X"), 2169.68, input::NumberRange::amount()); }),
        QStringLiteral("<accepted>"));
    EXPECT_TRUE(refusalOf([] {
        input::date(QStringLiteral("DataZatr"), QStringLiteral("2002-02-30"));
    }).contains(QStringLiteral("DataZatr")));
    // Blank text gives no value instead of a refusal.
    EXPECT_FALSE(input::number(QStringLiteral("X"), QStringLiteral("  ")).has_value());  // empty stays empty
}

TEST(InputRule, TextFitsItsFieldAndHasNoControlCharacters)
{
    // Length is counted in characters, so the six Polish letters fit within 22. The refusal
    // reports both the actual length and the limit.
    EXPECT_EQ(input::text(QStringLiteral("Imie"), QStringLiteral("Zażółć"), 22), QStringLiteral("Zażółć"));
    EXPECT_EQ(refusalOf([] { input::text(QStringLiteral("Imie"), QString(23, QLatin1Char('a')), 22); }),
        QStringLiteral("Pole Imie: tekst ma 23 znaków, pole mieści najwyżej 22."));
    for (const char* bad : {"a\tb", "a\x1b", "a\nb"})
        EXPECT_NE(refusalOf([&] { input::text(QStringLiteral("Nazwisko"), QString::fromLatin1(bad), 31); }),
            QStringLiteral("<accepted>"))
            << bad;
    // NUL is built with QChar(0) because a C string would end at it; it is refused like the other
    // control characters.
    EXPECT_NE(refusalOf([] { input::text(QStringLiteral("N"), QString(QChar(0)) + QStringLiteral("x"), 31); }),
        QStringLiteral("<accepted>"));
    // With Lines::Many a newline is kept, and this call with a limit of 0 accepts the three
    // characters.
    EXPECT_EQ(
        input::text(QStringLiteral("Uwagi"), QStringLiteral("a\nb"), 0, input::Lines::Many), QStringLiteral("a\nb"));
}

}  // namespace
}  // namespace zelbor::test
