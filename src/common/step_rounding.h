#pragma once

namespace zelbor {

// Step rounding, the one rounding of every amount the program computes:
// R(step, v) = Round(v / step + step / 100) * step, where Round goes to the
// nearest whole number and an exact half to the even neighbour. Step 0
// leaves v unchanged. The added step/100 makes amounts on a half step go up:
// R(0.01, 10.005) = 10.01, R(10, 45) = 50.
double R(double step, double v);

// Round to the nearest whole number, an exact half to the even neighbour.
double roundHalfEven(double v);

}  // namespace zelbor
