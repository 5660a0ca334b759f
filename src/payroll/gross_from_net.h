#pragma once

namespace zelbor::app {
class CompanySession;
}

namespace zelbor::payroll {

// "Obliczanie kwoty brutto na podstawie netto": the gross pay that
// leaves the wanted net after the employee's contributions and the tax.
struct GrossFromNetInput {
    double net = 0;
    double costs = 74.06;  // "Koszty uzyskania:"
    double relief = 32.9;  // "Ulga podatkowa:"
    double rate = 0.19;  // "Stawka podatku dochodowego:"
    double factor = 1.23016;  // "Współczynnik fund. społ."
    // "Składka zdrowotna nieodliczana:" the part of the base after the
    // contributions paid as health contribution and not deducted from the
    // tax (0 when the whole contribution is deducted, as it was until 2021)
    double health = 0;
};

// G = w x (N - K x p - U) / (1 - p - z) to the grosz (step rounding, so the
// window and the command line show the same amount); p + z of 1 or more
// has no solution and gives 0. A negative or non-finite input is refused.
double grossFromNet(const GrossFromNetInput& in);

// The figures of the company's rules: for a company whose scale type "PD"
// keeps the health contribution whole (today's rules) its first rate, the
// health rate not deducted, the factor of its employee contributions
// (set "ZUS") and the costs and relief most cards have; otherwise the
// defaults above.
GrossFromNetInput grossFromNetDefaults(const app::CompanySession& session);

}  // namespace zelbor::payroll
