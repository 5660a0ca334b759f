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
};

// The tax advance of one employee and one tax type: health contribution,
// costs, relief, rate, tax due, deductions and advance, each rounded by
// the one step rounding. No data is read or written.
TaxAdvance ObliczZaliczke(const TaxRates& t, const TaxInputs& in);

}  // namespace zelbor::payroll
