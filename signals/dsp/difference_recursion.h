// The second-order recursion y[n] = a·y[n-1] + b·y[n-2] + c, apart from any screen.
#pragma once

#include <vector>

namespace signals {

struct difference_solution {
  // y[m], y[m+1], ... : max(duration, 2) values, the two initial ones first (they are stored
  // even for a one-sample duration). Each lies within +-saturation_bound.
  std::vector<long double> y;
  // Some value passed saturation_bound and was clamped to it.
  bool diverged = false;
};

// A diverging recursion keeps the right sign of every later value: the two values it carries
// are rescaled together by powers of two, so nothing overflows and no NaN is formed, whatever
// the coefficients. Pre: duration >= 1; the inputs are finite.
difference_solution solve_difference_equation(long double a, long double b, long double c, long double y0,
                                              long double y1, int duration);

}  // namespace signals
