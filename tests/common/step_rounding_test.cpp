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
        // a half grosz goes up because of the added step/100
        RoundingCase{0.01, 10.005, 10.01}, RoundingCase{0.01, 10.004, 10.0}, RoundingCase{10, 45, 50},
        RoundingCase{10, 43.9, 40}, RoundingCase{0.01, 12.345 * 2, 24.69}, RoundingCase{0.1, 123.45, 123.5},
        RoundingCase{1, 450.4, 450}, RoundingCase{1, 450.5, 451},
        // exact halves after the addition go to the even neighbour
        // (the added step/100 is a whole unit's tenth for step 10)
        RoundingCase{1, 2.49, 2}, RoundingCase{1, 3.49, 4}, RoundingCase{10, 44, 40}, RoundingCase{10, 54, 60},
        // step 0 leaves the value as it is
        RoundingCase{0, 1.23456, 1.23456}, RoundingCase{0.01, -10.004, -10.0}, RoundingCase{0.01, 0.0, 0.0},
        RoundingCase{0.01, 97.6, 97.6}, RoundingCase{0.01, 1000 * 0.0976, 97.6}));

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
