/*
 * Checks the payroll formula evaluator against table-driven cases and a few focused scenarios.
 * Each parameterised case builds a fresh FormulaEvaluator over a ScriptedInteraction, seeds two
 * variables, evaluates the case's text, and compares three things: the value, lastError and the
 * messages shown to the user. The other tests cover the variable store and its two resets,
 * rounding to a step, and huge or strange inputs that must end in a value or an error instead of a
 * crash or a hang.
 */
#include "payroll/formula.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zelbor::payroll {
namespace {

struct FormulaCase {
    const char* text;
    // Compared with EXPECT_DOUBLE_EQ, so 0.15 from "1,5e-1" passes without being bit-exact.
    double expected;
    const char* error;  // empty: no error
};

class Formula : public ::testing::TestWithParam<FormulaCase>
{
};

TEST_P(Formula, EvaluatesAsTheLanguageSays)
{
    const auto& c = GetParam();
    test::ScriptedInteraction ui;
    FormulaEvaluator formula(&ui);
    // Seeded before every case so names can be read: x*8 gives 21*8 = 168, and ab, abc, AB and Abx
    // all read 7, because only the first two characters, case ignored, name a variable.
    formula.evaluate(u"x=21");
    formula.evaluate(u"ab=7");
    const double value = formula.evaluate(QString::fromUtf8(c.text));
    EXPECT_DOUBLE_EQ(value, c.expected) << c.text;
    EXPECT_EQ(formula.lastError(), QString::fromUtf8(c.error)) << c.text;
    // A non-empty error text means the failure was also shown exactly once through the
    // interaction, in the same wording as lastError; successful cases must show nothing at all.
    if (*c.error) {
        ASSERT_EQ(ui.messages.size(), 1) << c.text;
        EXPECT_EQ(ui.messages.first(), QString::fromUtf8(c.error));
    } else {
        EXPECT_TRUE(ui.messages.isEmpty()) << c.text;
    }
}

// Cases state the language as it stands. 2^3^2 gives 512, so ^ groups from the right as 2^(3^2) =
// 2^9. -2^2 gives 4, so the sign binds before ^. 2^2,9 gives the same 4 as 2^2. Dividing by
// 0,000000001 gives 0, while 0,0000001 divides normally: 5/0,0000001 = 50000000. Decimal comma and
// point are both read. The long formula is 79 digits plus "+1", 81 characters.
INSTANTIATE_TEST_SUITE_P(Cases, Formula,
    ::testing::Values(FormulaCase{"1,5*2", 3, ""}, FormulaCase{"1.5*2", 3, ""}, FormulaCase{"x*8", 168, ""},
        // odd power rule
        FormulaCase{"2^3", 8, ""}, FormulaCase{"2^0", 2, ""}, FormulaCase{"2^-1", 2, ""}, FormulaCase{"0^3", 1, ""},
        FormulaCase{"0^0", 1, ""}, FormulaCase{"2^2,9", 4, ""}, FormulaCase{"2^3^2", 512, ""},
        // division by (nearly) zero
        FormulaCase{"5/0", 0, ""}, FormulaCase{"5/0,000000001", 0, ""}, FormulaCase{"5/0,0000001", 50000000, ""},
        // names: two characters count, letter case ignored, unknown reads 0
        FormulaCase{"ab", 7, ""}, FormulaCase{"abc", 7, ""}, FormulaCase{"AB", 7, ""}, FormulaCase{"Abx+1", 8, ""},
        FormulaCase{"nieznana", 0, ""},
        // operator levels, left to right, comparisons give 1 or 0
        FormulaCase{"2+3*4", 14, ""}, FormulaCase{"(2+3)*4", 20, ""}, FormulaCase{"10-4-3", 3, ""},
        FormulaCase{"24/4/3", 2, ""}, FormulaCase{"1<2", 1, ""}, FormulaCase{"2<1", 0, ""}, FormulaCase{"3>2", 1, ""},
        FormulaCase{"1+1<3", 1, ""}, FormulaCase{"-5+2", -3, ""}, FormulaCase{"-2^2", 4, ""}, FormulaCase{"+3", 3, ""},
        FormulaCase{"2*-3", -6, ""},
        // numbers with exponents and blanks between tokens
        FormulaCase{"1E2", 100, ""}, FormulaCase{"1,5e-1", 0.15, ""}, FormulaCase{"2e+1", 20, ""},
        FormulaCase{" 1 +\t2\r", 3, ""}, FormulaCase{",5", 0.5, ""},
        // assignment returns the value
        FormulaCase{"zz=4*2", 8, ""},
        // reported errors give 0
        FormulaCase{"(1+2", 0, "Niezgodna ilość nawiasów"}, FormulaCase{"1+2)", 0, "Niezgodna ilość nawiasów"},
        FormulaCase{"", 0, "Brak wyrażenia"}, FormulaCase{"   ", 0, "Brak wyrażenia"},
        FormulaCase{"a b", 0, "Błąd składni"}, FormulaCase{"12 3", 0, "Błąd składni"},
        FormulaCase{"1+", 0, "Błąd składni"}, FormulaCase{"1+#", 0, "Błąd składni"},
        FormulaCase{"1e", 0, "Błąd składni"}, FormulaCase{"1,2,3", 0, "Błąd składni"},
        FormulaCase{"()", 0, "Błąd składni"}, FormulaCase{"2%3", 0, "Błąd składni"},
        FormulaCase{"1$2", 0, "Błąd składni"}, FormulaCase{"--1", 0, "Błąd składni"},
        FormulaCase{"1=2", 0, "Błąd składni"},
        FormulaCase{"1234567890123456789012345678901234567890123456789012345678901234567890123456789+1", 0,
            "Wzór jest za długi (najwyżej 79 znaków)."}));

TEST(FormulaStore, AssignmentsAndResets)
{
    FormulaEvaluator formula;
    // abc=2,5 stores the value under ab, so AB*2 then reads 2.5*2 = 5.
    EXPECT_EQ(formula.evaluate(u"abc=2,5"), 2.5);
    EXPECT_EQ(formula.evaluate(u"AB*2"), 5.0);
    formula.evaluate(u"Zx=10");
    formula.evaluate(u"zy=20");
    formula.evaluate(u"a=1");
    // resetKeepingZ keeps the names starting with z, so zx+ZY still gives 10+20 = 30, but clears
    // ab and a to 0. resetAll then clears zx as well.
    formula.store().resetKeepingZ();
    EXPECT_EQ(formula.evaluate(u"ab+a"), 0.0);
    EXPECT_EQ(formula.evaluate(u"zx+ZY"), 30.0);
    formula.store().resetAll();
    EXPECT_EQ(formula.evaluate(u"zx"), 0.0);
    // a failed assignment stores nothing
    formula.evaluate(u"q=5");
    // Unbalanced brackets fail before anything is stored, so q keeps its earlier 5.
    formula.evaluate(u"q=(1");
    EXPECT_EQ(formula.evaluate(u"q"), 5.0);
}

TEST(FormulaStep, RoundsWhenAStepIsGiven)
{
    FormulaEvaluator formula;
    // With a step the result is rounded to a multiple of it, a half step going up: 10,005 becomes
    // 10.01, and 2/3 = 0.666... becomes 0.67. Without a step the exact quotient comes back.
    EXPECT_EQ(formula.evaluate(u"10,005", 0.01), 10.01);
    EXPECT_EQ(formula.evaluate(u"2/3", 0.01), 0.67);
    EXPECT_DOUBLE_EQ(formula.evaluate(u"2/3"), 2.0 / 3.0);
}

TEST(FormulaTotality, HugeAndOddInputsNeitherCrashNorHang)
{
    FormulaEvaluator formula;
    // a result that is not a finite number is an error and evaluates to 0
    EXPECT_EQ(formula.evaluate(u"10^99999999"), 0.0);
    EXPECT_EQ(formula.lastError(), QStringLiteral("Wynik wzoru nie jest liczbą skończoną."));
    // 1 raised to a huge power must still finish quickly and give 1.
    EXPECT_EQ(formula.evaluate(u"1^999999999"), 1.0);
    EXPECT_EQ(
        formula.evaluate(u"(((((((((((((((((((((((((((((((((((((((1)))))))))))))))))))))))))))))))))))))))"), 1.0);
    // Non-ASCII letters can name a variable and their case is ignored too, so ĄĘ reads what ąę
    // stored.
    EXPECT_EQ(formula.evaluate(u"ąę=3"), 3.0);
    EXPECT_EQ(formula.evaluate(u"ĄĘ"), 3.0);
    // An embedded NUL character is not skipped as a blank; it ends in a syntax error.
    EXPECT_EQ(formula.evaluate(QStringView(u"1+\u0000")), 0.0);
    EXPECT_EQ(formula.lastError(), QStringLiteral("Błąd składni"));
    EXPECT_EQ(formula.evaluate(u"1e999999"), 0.0);
    EXPECT_FALSE(formula.lastError().isEmpty());
    // 1e308 is still finite and can be stored; doubling it overflows, so the product is an error
    // that evaluates to 0.
    EXPECT_EQ(formula.evaluate(u"X=1e308"), 1e308);
    EXPECT_EQ(formula.evaluate(u"X*2"), 0.0);
    EXPECT_FALSE(formula.lastError().isEmpty());
}

}  // namespace
}  // namespace zelbor::payroll
