#include "signals/dsp/window_shapes.h"

#include <cmath>
#include <cstddef>
#include <numbers>

#include "signals/dsp/bessel_i0.h"

namespace signals {
namespace {

constexpr long double pi = std::numbers::pi_v<long double>;

long double hamming(int k, int last) { return 0.54L - 0.46L * std::cos(2 * pi * k / last); }

long double blackman(int k, int last) {
  if (k == 0 || k == last) return 0;
  return 0.42L - 0.5L * std::cos(2 * pi * k / last) + 0.08L * std::cos(4 * pi * k / last);
}

// Written as (2 beta / (D - 1)) * sqrt(h^2 - (k - h)^2), h = (D - 1) / 2: the radicand is
// exact in long double, so it never goes negative at the ends.
long double kaiser(int k, int last, long double beta, long double i0_beta) {
  const long double half = last / 2.0L;
  const long double offset = k - half;
  const long double argument = 2 * beta / last * std::sqrt(half * half - offset * offset);
  return bessel_i0(argument) / i0_beta;
}

}  // namespace

std::vector<long double> window_shape(window_kind kind, int duration, long double beta) {
  std::vector<long double> w(static_cast<std::size_t>(duration), 1.0L);
  const int last = duration - 1;  // D - 1, the divisor of every tapered window
  if (kind == window_kind::rectangular) return w;
  if (last == 0 && kind != window_kind::blackman) return w;
  const long double i0_beta = kind == window_kind::kaiser ? bessel_i0(beta) : 1;
  for (int k = 0; k < duration; ++k) {
    long double& value = w[static_cast<std::size_t>(k)];
    switch (kind) {
      case window_kind::hamming: value = hamming(k, last); break;
      case window_kind::blackman: value = blackman(k, last); break;
      case window_kind::kaiser: value = kaiser(k, last, beta, i0_beta); break;
      case window_kind::rectangular: break;
    }
  }
  return w;
}

}  // namespace signals
