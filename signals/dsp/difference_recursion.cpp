#include "signals/dsp/difference_recursion.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "signals/dsp/saturation.h"

namespace signals {
namespace {

// The carried pair is scaled down by 2^rescale_step whenever it exceeds 2^rescale_step; with
// coefficients of a form field (at most about 2^127) the next value stays far from overflow.
constexpr int rescale_step = 1000;

struct saturating_store {
  difference_solution& out;
  void operator()(long double value) {
    if (std::fabs(value) > saturation_bound) out.diverged = true;
    out.y.push_back(saturate(value));
  }
};

}  // namespace

difference_solution solve_difference_equation(long double a, long double b, long double c, long double y0,
                                              long double y1, int duration) {
  difference_solution solution;
  const int count = std::max(duration, 2);
  solution.y.reserve(static_cast<std::size_t>(count));
  saturating_store store{solution};
  store(y0);
  store(y1);

  // The true values are older * 2^scale and newer * 2^scale.
  long double older = y0, newer = y1;
  int scale = 0;
  for (int n = 2; n < count; ++n) {
    const long double next = a * newer + b * older + std::ldexp(c, -scale);
    older = newer;
    newer = next;
    if (std::max(std::fabs(older), std::fabs(newer)) > std::ldexp(1.0L, rescale_step)) {
      older = std::ldexp(older, -rescale_step);
      newer = std::ldexp(newer, -rescale_step);
      scale += rescale_step;
    }
    store(std::ldexp(newer, scale));
  }
  return solution;
}

}  // namespace signals
