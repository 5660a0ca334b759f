#pragma once

namespace zelbor::payroll {

// "Obliczanie kwoty brutto na podstawie netto": the gross pay that
// leaves the wanted net after the employee's contributions and the tax.
struct GrossFromNetInput {
    double net = 0;
    double costs = 74.06;  // "Koszty uzyskania:"
    double relief = 32.9;  // "Ulga podatkowa:"
    double rate = 0.19;  // "Stawka podatku dochodowego:"
    double factor = 1.23016;  // "Współczynnik fund. społ."
};

// G = w x (N - K x p - U) / (1 - p), unrounded; a rate of 1 has no
// solution and gives 0. A negative or non-finite input is refused.
double grossFromNet(const GrossFromNetInput& in);

}  // namespace zelbor::payroll
