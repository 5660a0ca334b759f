/*
 * Checks ObliczZaliczke, the monthly tax advance, against tables of expected results. The scale,
 * flat, scale2026, month and month2026 helpers build a rate type and a month's inputs. Each case
 * changes one field of them, and expectAdvance compares all nine fields of the returned
 * TaxAdvance. TaxRates::fromRow is also checked, including how it reads columns that are empty or
 * missing. The cases are independent: every call gets fresh values, and the tests share no state.
 */
#include "payroll/tax_advance.h"

#include <gtest/gtest.h>

namespace zelbor::payroll {
namespace {

// A scale type of three bands with a deductible health contribution.
TaxRates scale(bool ownRounding = false)
{
    TaxRates t;
    t.procUbZ = 0.0775;
    // Five thresholds with five rates; the last three bands repeat 100000 and 0.40, so any income
    // of the year above 74048 takes 0.40.
    t.prog = {37024, 74048, 100000, 100000, 100000};
    t.proc = {0.19, 0.30, 0.40, 0.40, 0.40};
    // With own rounding the base and the advance follow the type's steps. KU 100.4 gives base
    // 2899.6, rounded to 2900, and advance 310.31, rounded to 310 instead of 310.3.
    t.zaokP = ownRounding;
    t.zaokWyn = 1;
    t.zaokPod = 1;
    return t;
}

// A flat-rate type with 20 % costs and 19 % tax; fromGross switches the costs from the base O to
// the gross O + Z.
TaxRates flat(double procUbZ, bool fromGross = false)
{
    TaxRates t;
    t.ryczalt = true;
    t.procUbZ = procUbZ;
    t.procKosztRycz = 0.20;
    t.procPodRycz = 0.19;
    t.kosztyOdBrutto = fromGross;
    return t;
}

// Every case built here has costs KU 100 and relief UL 40. With O 3000 the base is 2900, the tax
// 551 and the advance 551 - 40 - 200.69 = 310.31, shown as 310.3.
TaxInputs month(double o, double h, const char* rozlicza = "W")
{
    TaxInputs in;
    in.O = o;
    in.H = h;
    in.KU = 100;
    in.UL = 40;
    in.rozlicza = QString::fromLatin1(rozlicza);
    return in;
}

// One row of a table: a label for the failure trace, the rates, the inputs and the whole expected
// result.
struct Case {
    const char* what;
    TaxRates rates;
    TaxInputs in;
    TaxAdvance expected;  // h, L, M, N, B, P, Q, A, dochOp
};

// Every field is compared to within 1e-9, so an expected value must equal the rounded amount to
// the cent. SCOPED_TRACE tags any failure with the case's label.
void expectAdvance(const Case& c)
{
    SCOPED_TRACE(c.what);
    const TaxAdvance r = ObliczZaliczke(c.rates, c.in);
    EXPECT_NEAR(r.h, c.expected.h, 1e-9);
    EXPECT_NEAR(r.L, c.expected.L, 1e-9);
    EXPECT_NEAR(r.M, c.expected.M, 1e-9);
    EXPECT_NEAR(r.N, c.expected.N, 1e-9);
    EXPECT_NEAR(r.B, c.expected.B, 1e-9);
    EXPECT_NEAR(r.P, c.expected.P, 1e-9);
    EXPECT_NEAR(r.Q, c.expected.Q, 1e-9);
    EXPECT_NEAR(r.A, c.expected.A, 1e-9);
    EXPECT_NEAR(r.dochOp, c.expected.dochOp, 1e-9);
}

TEST(ObliczZaliczke, EveryBranchOfTheAdvance)
{
    TaxInputs second = month(3000, 2589.60);
    // Not the employee's first tax type: the case expects no costs and no relief, so the base is
    // the whole 3000 and the tax is 570.
    second.firstType = false;
    TaxInputs band = month(3000, 2589.60);
    // 40000 of the year's income lies past the first threshold of 37024, so the rate is 0.30: 2900
    // x 0.30 = 870, and 870 - 40 - 200.69 = 629.31, shown as 629.3.
    band.dochodyRok = 40000;
    TaxInputs own = month(3000, 2589.60);
    // The card's rate of 0.40 is taken even though 10 zł of the year's income lies in the first
    // band.
    own.progPodatkowy = 0.40;
    own.dochodyRok = 10;
    TaxInputs top = month(3000, 2589.60);
    top.dochodyRok = 200000;
    TaxInputs roundedBase = month(3000, 2589.60);
    roundedBase.KU = 100.4;
    // A base of 100 - 100 = 0 brings no tax. The expected health is therefore 0 and Q is the
    // deduction D of 5 alone.
    TaxInputs noTax = month(100, 86.32);
    noTax.D = 5;
    TaxInputs gross = month(200, 200);
    // The contributions Z make the gross 227.36, so the costs are 45.47. The base is 154.53, the
    // tax 29.36 and the advance 29.36 - 15.50 = 13.86, shown as 13.9.
    gross.Z = 27.36;

    // In the lowered-health case, 345.28 x 0.0775 = 26.76 exceeds the tax less the relief, 57 - 40
    // = 17, so h becomes 17 and the advance 0. In the lowered flat case, h falls to the tax of
    // 15.20 while Q keeps the full 30.
    const Case cases[] = {
        {"scale, first type: costs and relief, advance to 0.1", scale(), month(3000, 2589.60),
            {200.69, 100, 40, 0.19, 2900, 551, 200.69, 310.3, 2900}},
        {"own rounding: base and advance to the type's steps", scale(true), roundedBase,
            {200.69, 100.4, 40, 0.19, 2900, 551, 200.69, 310, 2900}},
        {"second type of the employee: no costs, no relief", scale(), second,
            {200.69, 0, 0, 0.19, 3000, 570, 200.69, 369.3, 3000}},
        {"band by the year's income so far", scale(), band, {200.69, 100, 40, 0.30, 2900, 870, 200.69, 629.3, 2900}},
        {"the card's own rate", scale(), own, {200.69, 100, 40, 0.40, 2900, 1160, 200.69, 919.3, 2900}},
        {"above every threshold: the fifth rate", scale(), top,
            {200.69, 100, 40, 0.40, 2900, 1160, 200.69, 919.3, 2900}},
        {"P: no tax, the full health contribution", scale(), month(3000, 2589.60, "P"),
            {200.69, 0, 0, 0.19, 2900, 0, 0, 0, 3000}},
        {"O: neither tax nor health", scale(), month(3000, 2589.60, "O"), {0, 0, 0, 0.19, 2900, 0, 0, 0, 3000}},
        {"K: tax without health", scale(), month(3000, 2589.60, "K"), {0, 100, 40, 0.19, 2900, 551, 0, 511, 2900}},
        {"health lowered to the tax less the relief", scale(), month(400, 345.28),
            {17, 100, 40, 0.19, 300, 57, 17, 0, 300}},
        {"no tax due: no health contribution, deductions alone", scale(), noTax, {0, 100, 40, 0.19, 0, 0, 5, 0, 0}},
        {"flat rate: costs from the base", flat(0.0775), month(200, 200),
            {15.50, 40, 0, 0.19, 160, 30.40, 15.50, 14.9, 160}},
        {"flat rate with costs from the gross", flat(0.0775, true), gross,
            {15.50, 45.47, 0, 0.19, 154.53, 29.36, 15.50, 13.9, 154.53}},
        {"flat rate lowered: the deduction keeps the full contribution", flat(0.30), month(100, 100),
            {15.20, 20, 0, 0.19, 80, 15.20, 30, 0, 80}},
    };
    for (const Case& c : cases)
        expectAdvance(c);
}

TEST(ObliczZaliczke, RatesAreReadFromTheTaxTypeRow)
{
    // Columns are looked up by name. PoleSPR padded with spaces still selects the gross; Prog2 and
    // Proc2 land at index 1; a missing ZaokP reads as false.
    const TaxRates t = TaxRates::fromRow({{QStringLiteral("RYCZALT"), true},
        {QStringLiteral("PoleSPR"), QStringLiteral(" Brutto ")}, {QStringLiteral("ProcKosztRycz"), 0.2},
        {QStringLiteral("Prog2"), 74048.0}, {QStringLiteral("Proc2"), 0.3}, {QStringLiteral("ZaokWyn"), QVariant()}});
    EXPECT_TRUE(t.ryczalt);
    EXPECT_TRUE(t.kosztyOdBrutto);
    EXPECT_FALSE(t.zaokP);
    EXPECT_EQ(t.procKosztRycz, 0.2);
    EXPECT_EQ(t.prog[1], 74048.0);
    EXPECT_EQ(t.proc[1], 0.3);
    EXPECT_EQ(t.zaokWyn, 0.0);  // empty counts as 0
}

// The scale of 2026: 12 % to 120 000 zł of the year's income, 32 % above;
// health 9 % neither deducted nor lowered to the tax; base and advance to
// whole złoty; the threshold crossed within a month split.
TaxRates scale2026()
{
    TaxRates t;
    t.procUbZ = 0.09;
    // Only the first threshold matters: bands two to five all share the same far-off threshold and
    // 0.32.
    t.prog = {120000, 999999999, 999999999, 999999999, 999999999};
    t.proc = {0.12, 0.32, 0.32, 0.32, 0.32};
    t.zaokP = true;
    t.zaokWyn = 1;
    t.zaokPod = 1;
    t.procUbZOdl = 0.0;
    t.ubzOgr = false;
    t.progWMc = true;
    return t;
}

// 6 000,00 zł gross less 822,60 zł of the employee's contributions; costs
// 250 zł, PIT-2 relief 300 zł.
TaxInputs month2026(const char* rozlicza = "W")
{
    TaxInputs in;
    // O and H are 6000 less the 822.60 of contributions; Z keeps those contributions.
    in.O = 5177.40;
    in.H = 5177.40;
    in.Z = 822.60;
    in.KU = 250;
    in.UL = 300;
    in.dochodyRok = 0;
    in.rozlicza = QString::fromLatin1(rozlicza);
    return in;
}

TEST(ObliczZaliczke, TheRulesOf2026)
{
    TaxInputs crossing = month2026();
    // Worked example: the base of 4927 splits at 120000, so 2000 x 12 % = 240 and 2927 x 32 % =
    // 936.64. The tax is 1176.64, and 1176.64 - 300 = 876.64, rounded to 877.
    crossing.dochodyRok = 118000;  // 2 000 zł at 12 %, 2 927 zł at 32 %
    TaxInputs above = month2026();
    above.dochodyRok = 130000;
    // With O 700, health is 63 and the base 450. The tax of 54 is below the relief of 300, so the
    // advance is 0, while h stays 63 because ubzOgr is false.
    TaxInputs small = month2026();
    small.O = 700;
    small.H = 700;
    TaxRates deductible = scale2026();
    deductible.procUbZOdl = 0.0775;  // the rules of 2021: 7,75 % of the base deducted
    TaxRates bandOnly = scale2026();
    // Without progWMc the crossing month is taxed wholly at the band of the income before it, 12
    // %.
    bandOnly.progWMc = false;

    // Worked example: health 5177.40 x 0.09 = 465.966, rounded to 465.97. The base 4927.40 is
    // rounded to 4927, the tax is 591.24, and 591.24 - 300 = 291.24, rounded to 291. The
    // deductible case gives Q 5177.40 x 0.0775 = 401.25, which takes the advance to 0.
    const Case cases[] = {
        {"the worked example: advance 291 zł, health 465,97 zł", scale2026(), month2026(),
            {465.97, 250, 300, 0.12, 4927, 591.24, 0, 291, 4927}},
        {"the month crossing the threshold split at it", scale2026(), crossing,
            {465.97, 250, 300, 0.32, 4927, 1176.64, 0, 877, 4927}},
        {"without the option the band of the income before the month", bandOnly, crossing,
            {465.97, 250, 300, 0.12, 4927, 591.24, 0, 291, 4927}},
        {"above the threshold: 32 % and the relief still taken", scale2026(), above,
            {465.97, 250, 300, 0.32, 4927, 1576.64, 0, 1277, 4927}},
        {"under 26 (P): no tax, the whole health contribution", scale2026(), month2026("P"),
            {465.97, 0, 0, 0.12, 4927, 0, 0, 0, 5177}},
        {"tax below the relief: no advance, the health contribution whole", scale2026(), small,
            {63, 250, 300, 0.12, 450, 54, 0, 0, 450}},
        {"a deductible part of the contribution", deductible, month2026(),
            {465.97, 250, 300, 0.12, 4927, 591.24, 401.25, 0, 4927}},
    };
    for (const Case& c : cases)
        expectAdvance(c);
    // the options as the tax type's row holds them; empty keeps the old rules
    const TaxRates fromRow = TaxRates::fromRow(
        {{QStringLiteral("ProcUbZOdl"), 0.0}, {QStringLiteral("UbZOgr"), false}, {QStringLiteral("ProgWMc"), true}});
    EXPECT_EQ(fromRow.procUbZOdl, std::optional<double>(0.0));
    EXPECT_FALSE(fromRow.ubzOgr);
    EXPECT_TRUE(fromRow.progWMc);
    // An empty value leaves procUbZOdl without a value. The missing UbZOgr defaults to true and
    // ProgWMc to false.
    const TaxRates old = TaxRates::fromRow({{QStringLiteral("ProcUbZOdl"), QVariant()}});
    EXPECT_FALSE(old.procUbZOdl.has_value());
    EXPECT_TRUE(old.ubzOgr);
    EXPECT_FALSE(old.progWMc);
}

TEST(ObliczZaliczke, TheCardsRateDoesNotHoldTheSplitMonth)
{
    // the annual copy writes the band of the year's income to the card; a
    // type that splits the month takes the band from the income itself
    TaxInputs crossing = month2026();
    crossing.dochodyRok = 118000;
    // Under progWMc the card's 12 % is ignored: the rate and the tax come out as in the crossing
    // case without a card rate.
    crossing.progPodatkowy = 0.12;
    expectAdvance({"the month crossing the threshold with the card's 12 %", scale2026(), crossing,
        {465.97, 250, 300, 0.32, 4927, 1176.64, 0, 877, 4927}});
}

TEST(ObliczZaliczke, TheYouthReliefUpToItsLimit)
{
    TaxRates relief = scale2026();
    relief.ulgaMlLimit = 85528;
    // The P inputs with revenue 6000, the exempt revenue of the year before this month, and
    // whether the employee is still within the age.
    auto young = [](double exemptBefore, bool withinAge = true) {
        TaxInputs in = month2026("P");
        in.revenue = 6000;  // 5 177,40 + 822,60 of contributions
        in.exemptBefore = exemptBefore;
        in.withinAge = withinAge;
        return in;
    };
    // Each relief case adds the expected exempt amount and whether the limit was reached, which
    // expectAdvance does not compare.
    struct ReliefCase {
        Case c;
        double exempt;
        bool limitReached;
    };
    const ReliefCase cases[] = {
        // wholly exempt: no tax and no income of the year, health whole
        {{"within the limit", relief, young(0), {465.97, 0, 0, 0.12, 4927, 0, 0, 0, 0}}, 6000, false},
        // 1 528 zł exempt, 4 472 zł taxed with its share of the
        // contributions: 5 177,40 x 4 472 / 6 000 = 3 858,89; costs and
        // relief whole; 3 609 zł x 12 % = 433,08 - 300 = 133 zł
        {{"the month crossing the limit", relief, young(84000), {465.97, 250, 300, 0.12, 3609, 433.08, 0, 133, 3609}},
            1528, true},
        {{"the limit used up: taxed as W", relief, young(85528), {465.97, 250, 300, 0.12, 4927, 591.24, 0, 291, 4927}},
            0, false},
        {{"past the age: taxed as W", relief, young(0, false), {465.97, 250, 300, 0.12, 4927, 591.24, 0, 291, 4927}}, 0,
            false},
        // without a limit on the type "P" keeps the earlier rule
        {{"no limit on the type", scale2026(), young(90000), {465.97, 0, 0, 0.12, 4927, 0, 0, 0, 5177}}, 0, false},
    };
    for (const ReliefCase& rc : cases) {
        expectAdvance(rc.c);
        // A second call reads exempt and limitReached, the two fields beyond the nine compared
        // above.
        const TaxAdvance r = ObliczZaliczke(rc.c.rates, rc.c.in);
        EXPECT_NEAR(r.exempt, rc.exempt, 1e-9) << rc.c.what;
        EXPECT_EQ(r.limitReached, rc.limitReached) << rc.c.what;
    }
}

}  // namespace
}  // namespace zelbor::payroll
