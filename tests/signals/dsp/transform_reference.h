// The defining sum of the discrete Fourier transform, written with std::complex and std::polar
// and with each angle reduced modulo N first, so that it shares neither code nor rounding path
// with the transforms under test.
#pragma once

#include <complex>
#include <numbers>
#include <vector>

#include "common/complex.h"
#include "signals/processing/transform_entries.h"

namespace transform_reference {

using cvector = std::vector<common::xcomplex>;

inline cvector reference_transform(const cvector& x, signals::transform_direction direction) {
  constexpr long double pi = std::numbers::pi_v<long double>;
  const auto n = static_cast<long long>(x.size());
  const long double sign = direction == signals::transform_direction::direct ? -1 : 1;
  cvector out(x.size());
  for (long long k = 0; k < n; ++k) {
    std::complex<long double> sum = 0;
    for (long long m = 0; m < n; ++m) {
      const long double angle =
          sign * 2 * pi * static_cast<long double>((m * k) % n) / static_cast<long double>(n);
      sum += std::complex<long double>(x[m].R, x[m].I) * std::polar(1.0L, angle);
    }
    if (direction == signals::transform_direction::inverse) sum /= static_cast<long double>(n);
    out[k] = {sum.real(), sum.imag()};
  }
  return out;
}

}  // namespace transform_reference
