#pragma once

#include <QString>
#include <QVariantMap>

#include <array>
#include <optional>

namespace zelbor::payroll {

// The figures of an income-tax type (a row of SklPod) the advance is
// computed from; an empty field counts as 0.
struct TaxRates {
    bool ryczalt = false;  // flat-rate type
    bool kosztyOdBrutto = false;  // PoleSPR "Brutto": flat costs from O + Z
    bool zaokP = false;  // the type's own rounding of base and advance
    double procUbZ = 0;
    double procKosztRycz = 0;
    double procPodRycz = 0;
    double zaokWyn = 0;
    double zaokPod = 0;
    std::array<double, 5> prog{};
    std::array<double, 5> proc{};
    // Options of today's rules; their empty values keep the rules above.
    std::optional<double> procUbZOdl;  // health base × this is deducted; empty: the whole contribution
    bool ubzOgr = true;  // the health contribution lowered to the tax
    bool progWMc = false;  // the month's income split at a threshold it crosses
    // The youth relief (Rozlicza "P"): revenue exempt up to this much a year;
    // empty: all of an employee's revenue is exempt, as before.
    std::optional<double> ulgaMlLimit;

    static TaxRates fromRow(const QVariantMap& sklPod);
};

// One employee and one tax type: the sums of the list's entries and what
// the totals row and the card add to them.
struct TaxInputs {
    double O = 0;  // the tax base: KwotaC × ZnP
    double D = 0;  // deductions: KwotaC × ZnO
    double H = 0;  // the health base: KwotaC × ZnU
    double Z = 0;  // the employee's contributions FePR + FrPR + FcPR
    double KU = 0;  // monthly costs of the totals row
    double UL = 0;  // monthly relief of the totals row
    bool firstType = true;  // the employee's first tax type on the list
    std::optional<double> progPodatkowy;  // an individual rate of the card
    std::optional<double> dochodyRok;  // the year's income before this month
    QString rozlicza = QStringLiteral("W");  // W everything, P no tax, K no health, O neither
    // The youth relief of a type with a limit: the revenue of the type on
    // this list (KwotaC x ZnP of the entries that are no contributions),
    // what was exempt in the year before it, and whether the list is paid
    // by the employee's last day of the relief's age.
    double revenue = 0;
    double exemptBefore = 0;
    bool withinAge = true;
};

// The result, named as the tax entry stores it.
struct TaxAdvance {
    double h = 0;  // the health contribution (after lowering to the tax)
    double L = 0;  // costs (STALAIND)
    double M = 0;  // relief (STAWIND)
    double N = 0;  // rate (PROCIND)
    double B = 0;  // income to tax
    double P = 0;  // tax due (KwotaB)
    double Q = 0;  // deductions with the health contribution (KwotaPom)
    double A = 0;  // the advance (KwotaC)
    double dochOp = 0;  // what DOCHOP of the totals grows by: B with the final L
    double exempt = 0;  // revenue exempt from tax by the youth relief (PrzychZw)
    bool limitReached = false;  // the relief's limit used up with this list
};

// The tax advance of one employee and one tax type: health contribution,
// costs, relief, rate, tax due, deductions and advance, each rounded by
// the one step rounding. No data is read or written.
//
// With the youth relief's limit on the type, an employee who settles "P"
// is exempt on the revenue up to what is left of the limit while within
// the age: wholly exempt revenue is no income of the year; of revenue that
// crosses the limit the taxable part bears its share of the contributions
// and the whole monthly costs and relief, as "W" does; past the age or the
// limit the employee is taxed as "W".
TaxAdvance ObliczZaliczke(const TaxRates& t, const TaxInputs& in);

}  // namespace zelbor::payroll
