/*
 * Checks how a payroll component's value rule turns card fields, constants and an optional formula
 * into a base amount, with a FormulaEvaluator carrying the employee's variables. card() supplies a
 * fixed set of card values, one of them null. Each test builds a ComponentRule by hand or through
 * fromRow, passes it to applyValueRule and compares a1, a2 and kwotaA. The last test shows which
 * formula variables setEmployeeVariables resets and which it leaves alone.
 */
#include "payroll/formula.h"
#include "payroll/value_rule.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace zelbor::payroll {
namespace {

EmployeeCard card()
{
    // StalB has a third decimal and StawA is null, so the cases below can test rounding and null
    // handling.
    return EmployeeCard({{QStringLiteral("StalA"), 2000.0}, {QStringLiteral("StalB"), 500.004},
        {QStringLiteral("ProcA"), 0.1}, {QStringLiteral("IleA"), 168.0}, {QStringLiteral("StawA"), QVariant()}});
}

TEST(ValueRule, BaseAmountFromConstantsMultiplierAndPercentage)
{
    FormulaEvaluator formula;
    struct Case {
        const char* skl1;
        const char* skl2;
        QVariant stala;
        QVariant proc;
        double a1, a2, kwotaA;
    };
    // Expected values: with PROC 0.5, a1 2000 yields 3000; null STALA and PROC yield 0; the null
    // StawA reads as 0; lower-case "stala" still finds StalA.
    const Case cases[] = {
        // no constants, STALA 1, PROC 0: the amount is the quantity
        {"", "", 1.0, 0.0, 1, 1, 1},
        {"StalA", "", 1.0, 0.5, 2000, 1, 3000},
        {"stala", "IleA", 1.0, 0.0, 2000, 168, 2000},
        {"StalA", "", QVariant(), QVariant(), 2000, 1, 0},
        {"StawA", "", 1.0, 0.0, 0, 1, 0},
    };
    for (const auto& c : cases) {
        ComponentRule rule;
        rule.skl1 = QString::fromLatin1(c.skl1);
        rule.skl2 = QString::fromLatin1(c.skl2);
        rule.stala = c.stala;
        rule.proc = c.proc;
        const auto r = applyValueRule(rule, card(), formula);
        EXPECT_EQ(r.a1, c.a1) << c.skl1;
        EXPECT_EQ(r.a2, c.a2) << c.skl2;
        EXPECT_EQ(r.kwotaA, c.kwotaA) << c.skl1;
    }
}

TEST(ValueRule, FormulaReplacesTheProductWhenSet)
{
    FormulaEvaluator formula;
    setEmployeeVariables(formula, card(), {21, 20}, 102.25, 43.18);
    ComponentRule rule
        = ComponentRule::fromRow({{QStringLiteral("SKL1"), QStringLiteral("StalA")}, {QStringLiteral("STALA"), 1},
            {QStringLiteral("WgWzoru"), true}, {QStringLiteral("Wzor"), QStringLiteral("x*8")}});
    // 168 is 21 times 8, the 21 being the first of the two counts passed to setEmployeeVariables.
    EXPECT_EQ(applyValueRule(rule, card(), formula).kwotaA, 168);
    rule.wzor = QStringLiteral("a*q+b+ku-ul+y");
    // b went through "0.00": 500.004 reads as 500
    EXPECT_DOUBLE_EQ(applyValueRule(rule, card(), formula).kwotaA, 200 + 500 + 102.25 - 43.18 + 20);
    // A formula of only spaces counts as unset, so the amount falls back to StalA with STALA 1,
    // giving 2000.
    rule.wzor = QStringLiteral("  ");
    EXPECT_EQ(applyValueRule(rule, card(), formula).kwotaA, 2000);
}

TEST(ValueRule, UnknownCardFieldIsReportedAndReadsZero)
{
    FormulaEvaluator formula;
    test::ScriptedInteraction ui;
    ComponentRule rule;
    // Not a card field name, so the value reads 0 and exactly one message goes to the interaction.
    rule.skl1 = QStringLiteral("Nazwisko; DROP TABLE KartaP");
    rule.stala = 1;
    EXPECT_EQ(applyValueRule(rule, card(), formula, &ui).kwotaA, 0);
    ASSERT_EQ(ui.messages.size(), 1);
}

TEST(EmployeeVariables, ResetAllButZNames)
{
    FormulaEvaluator formula;
    formula.evaluate(u"zs=5");
    formula.evaluate(u"pr=7");
    formula.evaluate(u"w=3");
    // After the call, zs keeps 5 while pr and w are back to 0; m reads 168 and x reads 22.
    setEmployeeVariables(formula, card(), {22, 22}, 0, 0);
    EXPECT_EQ(formula.evaluate(u"zs"), 5);
    EXPECT_EQ(formula.evaluate(u"pr"), 0);
    EXPECT_EQ(formula.evaluate(u"w"), 0);
    EXPECT_EQ(formula.evaluate(u"m"), 168);
    EXPECT_EQ(formula.evaluate(u"x"), 22);
}

}  // namespace
}  // namespace zelbor::payroll
