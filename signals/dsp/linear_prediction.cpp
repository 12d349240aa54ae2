// The Levinson-Durbin recursion that turns an autocorrelation sequence into the coefficients
// of its prediction-error filter.
#include <cstddef>

#include "signals/dsp/transforms.h"

namespace signals {

using common::xcomplex;

std::vector<xcomplex> prediction_error_filter(const std::vector<xcomplex>& r, std::int32_t order) {
  const auto p = static_cast<std::size_t>(order);
  // a[m] is a(m), m = 1..p; a[0] becomes the filter's leading 1 at the end.
  std::vector<xcomplex> a(p + 1);
  xcomplex error = r[0];
  for (std::size_t i = 1; i <= p; ++i) {
    xcomplex acc = r[i];
    for (std::size_t j = 1; j < i; ++j) acc = common::c_add(acc, common::c_mul(a[i - j], r[j]));
    const xcomplex k = common::c_div({-acc.R, -acc.I}, error);
    const xcomplex k2 = common::c_mul(k, k);
    // For real data E(1 - k^2); for complex data the recursion keeps this form.
    error = common::c_mul(error, {1.0L - k2.R, k2.I});
    a[i] = k;
    for (std::size_t j = 1; j <= i / 2; ++j) {
      const xcomplex low = a[j];
      const xcomplex high = a[i - j];
      a[j] = common::c_add(low, common::c_mul(k, high));
      a[i - j] = common::c_add(high, common::c_mul(k, low));
    }
  }
  a[0] = {1.0L, 0.0L};
  return a;
}

}  // namespace signals
