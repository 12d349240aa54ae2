// The DFT by its direct sum, one output sample at a time so that it can be stopped between
// samples.
#include <cmath>
#include <cstddef>
#include <numbers>

#include "signals/dsp/transforms.h"

namespace signals {
namespace {

// e^(-+j2pi m/N) for m = 0 .. N - 1. Every angle 2pi nk/N of the sum is one of these, taken
// at nk mod N: N trigonometric pairs instead of N^2 (the long double sine and cosine
// dominate the cost otherwise), and each angle reduced exactly rather than from up to
// 2pi·512 radians.
std::vector<common::xcomplex> unit_roots(std::size_t n, long double sign) {
  std::vector<common::xcomplex> roots(n);
  const long double step = 2 * std::numbers::pi_v<long double> / static_cast<long double>(n);
  for (std::size_t m = 0; m < n; ++m) {
    const long double phi = step * static_cast<long double>(m);
    roots[m] = {std::cos(phi), sign * std::sin(phi)};
  }
  return roots;
}

}  // namespace

bool dft(const std::vector<common::xcomplex>& x, transform_direction direction,
         std::vector<common::xcomplex>& out, const dft_hook& progress) {
  const std::size_t n = x.size();
  out.assign(n, {});
  const std::vector<common::xcomplex> roots =
      unit_roots(n, direction == transform_direction::direct ? -1.0L : 1.0L);
  for (std::size_t k = 0; k < n; ++k) {
    if (progress && progress(static_cast<std::int32_t>(k))) return false;
    common::xcomplex sum;
    std::size_t angle = 0;  // n·k mod N, stepped by k
    for (std::size_t m = 0; m < n; ++m) {
      // The complex multiply-add written out: the helpers are out of line, and a call per
      // term would double the cost of the inner loop.
      const common::xcomplex& a = x[m];
      const common::xcomplex& w = roots[angle];
      sum.R += a.R * w.R - a.I * w.I;
      sum.I += a.R * w.I + a.I * w.R;
      angle += k;
      if (angle >= n) angle -= n;
    }
    if (direction == transform_direction::inverse) {
      sum.R /= static_cast<long double>(n);
      sum.I /= static_cast<long double>(n);
    }
    out[k] = sum;
  }
  return !(progress && progress(static_cast<std::int32_t>(n)));
}

}  // namespace signals
