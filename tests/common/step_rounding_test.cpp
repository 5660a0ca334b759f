#include "common/step_rounding.h"

#include <gtest/gtest.h>

namespace zelbor {
namespace {

struct RoundingCase {
    double step;
    double value;
    double expected;
};

class StepRounding : public ::testing::TestWithParam<RoundingCase>
{
};

TEST_P(StepRounding, GivesTheNearestDoubleOfTheDecimalResult)
{
    const auto& c = GetParam();
    // Exact equality on purpose: amounts are compared and summed later, so
    // the result must be the double a clerk would type.
    EXPECT_EQ(R(c.step, c.value), c.expected) << "R(" << c.step << ", " << c.value << ")";
}

INSTANTIATE_TEST_SUITE_P(Cases, StepRounding,
    ::testing::Values(
        // a half step goes up
        RoundingCase{0.01, 10.005, 10.01}, RoundingCase{0.01, 10.004, 10.0}, RoundingCase{10, 45, 50},
        RoundingCase{10, 43.9, 40}, RoundingCase{0.01, 12.345 * 2, 24.69}, RoundingCase{0.1, 123.45, 123.5},
        RoundingCase{1, 450.4, 450}, RoundingCase{1, 450.5, 451},
        // x,49 and x,50 for odd and even x: below the half down, the half up,
        // whatever the parity (the tax ordinance drops fractions under 50 gr)
        RoundingCase{1, 5820.49, 5820}, RoundingCase{1, 5821.49, 5821}, RoundingCase{1, 5820.50, 5821},
        RoundingCase{1, 5821.50, 5822}, RoundingCase{1, 2.49, 2}, RoundingCase{1, 3.49, 3},
        RoundingCase{0.1, 12.249, 12.2}, RoundingCase{0.1, 12.349, 12.3}, RoundingCase{0.1, 12.25, 12.3},
        RoundingCase{0.1, 12.35, 12.4}, RoundingCase{0.01, 7.0049, 7.0}, RoundingCase{0.01, 7.0149, 7.01},
        RoundingCase{0.01, 7.005, 7.01}, RoundingCase{0.01, 7.015, 7.02}, RoundingCase{10, 44, 40},
        RoundingCase{10, 54, 50}, RoundingCase{10, 55, 60},
        // the grosz half of a product whose double lies just under it
        RoundingCase{0.01, 1234.5 * 0.09, 111.11}, RoundingCase{0.01, 10.05 * 0.5, 5.03},
        RoundingCase{0.01, 4806 * 0.015, 72.09}, RoundingCase{0.01, 1000 * 0.0976, 97.6},
        // large amounts keep their grosz
        RoundingCase{0.01, 12345678.905, 12345678.91}, RoundingCase{0.01, 12345678.904, 12345678.9},
        // step 0 leaves the value as it is; negative amounts: the half up
        RoundingCase{0, 1.23456, 1.23456}, RoundingCase{0.01, -10.004, -10.0}, RoundingCase{0.01, -10.006, -10.01},
        RoundingCase{0.01, 0.0, 0.0}, RoundingCase{0.01, 97.6, 97.6}));

TEST(RoundHalfEven, TiesGoToTheEvenNeighbour)
{
    EXPECT_EQ(roundHalfEven(0.5), 0.0);
    EXPECT_EQ(roundHalfEven(1.5), 2.0);
    EXPECT_EQ(roundHalfEven(2.5), 2.0);
    EXPECT_EQ(roundHalfEven(-2.5), -2.0);
    EXPECT_EQ(roundHalfEven(-1.5), -2.0);
    EXPECT_EQ(roundHalfEven(2.4999), 2.0);
    EXPECT_EQ(roundHalfEven(2.5001), 3.0);
}

}  // namespace
}  // namespace zelbor
