#include "payroll/tax_advance.h"

#include "common/step_rounding.h"
#include "db/record.h"
#include "db/store.h"

namespace zelbor::payroll {

namespace {

using db::number;

// The scale's rate: the card's own, else the first band whose threshold
// reaches the year's income so far (the fifth above them all), else the
// first band's.
double scaleRate(const TaxRates& t, const TaxInputs& in)
{
    if (in.progPodatkowy)
        return *in.progPodatkowy;
    if (!in.dochodyRok)
        return t.proc[0];
    for (size_t k = 0; k < t.prog.size(); ++k) {
        if (t.prog[k] >= *in.dochodyRok)
            return t.proc[k];
    }
    return t.proc[4];
}

// The tax of a month's income on the scale when the thresholds apply to the
// year's income: each part of the month's income at the rate of the band
// it falls in (a band ends at its threshold; above the fifth, its rate).
double splitTax(const TaxRates& t, double before, double income)
{
    double tax = 0;
    double from = before;
    const double to = before + income;
    for (size_t k = 0; k < t.prog.size() && from < to; ++k) {
        if (t.prog[k] <= from)
            continue;
        const double upTo = std::min(to, t.prog[k]);
        tax += (upTo - from) * t.proc[k];
        from = upTo;
    }
    if (from < to)
        tax += (to - from) * t.proc[4];
    return tax;
}

// The rate of the band the year's income reaches with this month.
double endRate(const TaxRates& t, double yearIncome)
{
    for (size_t k = 0; k < t.prog.size(); ++k) {
        if (t.prog[k] >= yearIncome)
            return t.proc[k];
    }
    return t.proc[4];
}

}  // namespace

TaxRates TaxRates::fromRow(const QVariantMap& sklPod)
{
    TaxRates t;
    t.ryczalt = db::field(sklPod, QStringLiteral("Ryczalt")).toBool();
    t.kosztyOdBrutto = db::field(sklPod, QStringLiteral("PoleSPR")).toString().trimmed() == QLatin1String("Brutto");
    t.zaokP = db::field(sklPod, QStringLiteral("ZaokP")).toBool();
    t.procUbZ = number(sklPod, QStringLiteral("ProcUbZ"));
    t.procKosztRycz = number(sklPod, QStringLiteral("ProcKosztRycz"));
    t.procPodRycz = number(sklPod, QStringLiteral("ProcPodRycz"));
    t.zaokWyn = number(sklPod, QStringLiteral("ZaokWyn"));
    t.zaokPod = number(sklPod, QStringLiteral("ZaokPod"));
    for (size_t k = 0; k < t.prog.size(); ++k) {
        t.prog[k] = number(sklPod, QStringLiteral("Prog%1").arg(k + 1));
        t.proc[k] = number(sklPod, QStringLiteral("Proc%1").arg(k + 1));
    }
    const QVariant odl = db::field(sklPod, QStringLiteral("ProcUbZOdl"));
    if (!db::isEmptyValue(odl))
        t.procUbZOdl = odl.toDouble();
    const QVariant ogr = db::field(sklPod, QStringLiteral("UbZOgr"));
    t.ubzOgr = db::isEmptyValue(ogr) || ogr.toBool();
    t.progWMc = db::field(sklPod, QStringLiteral("ProgWMc")).toBool();
    const QVariant limit = db::field(sklPod, QStringLiteral("UlgaMlLimit"));
    if (!db::isEmptyValue(limit))
        t.ulgaMlLimit = limit.toDouble();
    return t;
}

namespace {

// The youth relief with a limit: what of the revenue is exempt, and the
// inputs of the taxable rest (settled as "W", its base the revenue's
// taxable share less that share of the contributions).
TaxInputs youthRelief(const TaxRates& t, const TaxInputs& in, TaxAdvance& r)
{
    TaxInputs taxable = in;
    taxable.rozlicza = QStringLiteral("W");
    if (!in.withinAge || in.revenue <= 0)
        return taxable;
    const double left = std::max(0.0, *t.ulgaMlLimit - in.exemptBefore);
    r.exempt = std::min(in.revenue, left);
    r.limitReached = r.exempt > 0 && r.exempt == left;
    if (r.exempt == in.revenue) {
        taxable.rozlicza = in.rozlicza;  // wholly exempt
        return taxable;
    }
    taxable.O = R(0.01, in.O * (in.revenue - r.exempt) / in.revenue);
    return taxable;
}

TaxAdvance compute(const TaxRates& t, const TaxInputs& in, TaxAdvance r);

}  // namespace

TaxAdvance ObliczZaliczke(const TaxRates& t, const TaxInputs& in)
{
    TaxAdvance r;
    if (t.ulgaMlLimit && in.rozlicza == QLatin1String("P")) {
        const TaxInputs taxable = youthRelief(t, in, r);
        r = compute(t, taxable, r);
        if (r.exempt > 0 && taxable.rozlicza == QLatin1String("P"))
            r.dochOp = 0;  // exempt revenue is no income of the year
        return r;
    }
    return compute(t, in, r);
}

namespace {

TaxAdvance compute(const TaxRates& t, const TaxInputs& in, TaxAdvance r)
{
    const bool noTax = in.rozlicza == QLatin1String("O") || in.rozlicza == QLatin1String("P");
    const bool noHealth = in.rozlicza == QLatin1String("O") || in.rozlicza == QLatin1String("K");
    // the health contribution
    if (in.H != 0.0 && !noHealth)
        r.h = R(0.01, in.H * t.procUbZ);
    // the costs and the relief: a flat rate, or the scale
    if (t.ryczalt) {
        r.L = R(0.01, t.procKosztRycz * (t.kosztyOdBrutto ? in.O + in.Z : in.O));
        r.M = 0;
        r.N = t.procPodRycz;
    } else {
        r.N = scaleRate(t, in);
        r.L = in.firstType ? in.KU : 0.0;
        r.M = in.firstType ? in.UL : 0.0;
    }
    // the part of the contribution deducted from the tax
    const double deducted = t.procUbZOdl && r.h != 0.0 ? R(0.01, in.H * *t.procUbZOdl) : r.h;
    r.Q = in.D + deducted;
    // the income to tax and the tax due on it
    r.B = t.zaokP ? R(t.zaokWyn, in.O - r.L) : in.O - r.L;
    // Split at the thresholds by the year's income: the card's rate is the
    // band the annual copy last saw, which must not hold the month in it.
    const bool split = t.progWMc && !t.ryczalt && r.B > 0;
    const double before = in.dochodyRok.value_or(0.0);
    if (split)
        r.N = endRate(t, before + r.B);
    r.P = noTax ? 0.0 : R(0.01, split ? splitTax(t, before, r.B) : r.B * r.N);
    // the advance, and the health contribution no higher than the tax
    const double d = r.P - r.M;
    if (!t.ubzOgr) {
        // the contribution stays whole; the advance is never below 0
        const double a = r.P - r.M - r.Q;
        r.A = noTax || a <= 0 ? 0.0 : (t.zaokP ? R(t.zaokPod, a) : R(0.1, a));
        if (noTax) {
            r.Q = 0;
            r.L = 0;
            r.M = 0;
        }
    } else if (d >= r.h) {
        r.A = t.zaokP ? R(t.zaokPod, r.P - r.M - r.Q) : R(0.1, r.P - r.M - r.Q);
    } else if (d > 0 && in.rozlicza != QLatin1String("P")) {
        r.h = d;
        r.A = 0;
        if (!t.ryczalt)
            r.Q = in.D + r.h;  // a flat type keeps the deduction of the full contribution
    } else if (noTax) {
        r.A = 0;
        r.Q = 0;
        r.L = 0;
        r.M = 0;
    } else {
        r.A = 0;
        r.h = 0;
        r.Q = in.D;
    }
    r.dochOp = t.zaokP ? R(t.zaokWyn, in.O - r.L) : in.O - r.L;
    return r;
}

}  // namespace

}  // namespace zelbor::payroll
