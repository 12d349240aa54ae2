/*
 * Sums the I0 series, making each term from the one before, so no separate power or factorial is
 * formed.
 */
#include "signals/dsp/bessel_i0.h"

namespace signals {

long double bessel_i0(long double x) {
  constexpr int max_terms = 25;
  constexpr long double relative_stop = 1e-8L;
  const long double t = x / 2;
  long double term = 1, sum = 1;
  for (int i = 1; i <= max_terms; ++i) {
    term = term * t / i;
    sum += term * term;
    if (term * term < relative_stop * sum) break;
  }
  return sum;
}

}  // namespace signals
