#pragma once

namespace zelbor {

// Step rounding, the one rounding of every amount the program computes:
// R(step, v) is v rounded to a whole number of steps, an amount that lies
// on a half step going up and anything below it going down (5 820,49 to
// the step 1 gives 5 820, 5 820,50 gives 5 821; 10,005 to the step 0,01
// gives 10,01; 45 to the step 10 gives 50). A half step is recognised with
// a tolerance for the binary fraction of the double (10,005 is stored as
// 10,00499999...), never for a real hundredth of a step. Step 0 leaves v
// unchanged.
double R(double step, double v);

// Round to the nearest whole number, an exact half to the even neighbour.
double roundHalfEven(double v);

}  // namespace zelbor
