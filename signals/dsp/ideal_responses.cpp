/*
 * Fills a vector with the truncated ideal impulse response of one filter type. For low-pass and
 * high-pass, ideal_response evaluates the formula at every index. The other three kinds evaluate
 * the lower part first and then copy it across the centre, so the copying loop must come second.
 */
#include "signals/dsp/ideal_responses.h"

#include <cmath>
#include <cstddef>
#include <numbers>

namespace signals {
namespace {

constexpr long double pi = std::numbers::pi_v<long double>;

// Round(length / 2) with halves to even, as the mirrored fills count it.
int rounded_half(int length) {
  // Length 5 gives 2 and length 7 gives 4, since 2.5 and 3.5 both go to the even neighbour.
  const int down = length / 2;
  return length % 2 == 0 || down % 2 == 0 ? down : down + 1;
}

// One sample by its formula; x = n - (L - 1) / 2, and x = 0 only when L is odd.
long double formula(response_kind kind, int n, int length, long double x, long double wc, long double bw) {
  switch (kind) {
    case response_kind::low_pass:
      // At x = 0 the quotient would be 0/0, so its limit is returned.
      return x == 0 ? wc / pi : std::sin(wc * x) / (pi * x);
    case response_kind::high_pass: {
      if (x == 0) return 1 - wc / pi;
      // (-1)^x when x is an integer (odd length), (-1)^n otherwise.
      const long long parity = length % 2 != 0 ? std::llround(x) : n;
      const long double sign = parity % 2 == 0 ? 1 : -1;
      return sign * std::sin((pi - wc) * x) / (pi * x);
    }
    case response_kind::band_stop:
      return x == 0 ? 1 - bw / pi : -2 / (pi * x) * std::sin(bw * x / 2) * std::cos(wc * x);
    case response_kind::band_pass:
      return x == 0 ? bw / pi : 2 / (pi * x) * std::sin(bw * x / 2) * std::cos(wc * x);
    case response_kind::hilbert:
      return x == 0 ? 0 : 2 / (pi * x) * std::sin(bw * x / 2) * std::sin(wc * x);
  }
  return 0;
}

}  // namespace

std::vector<long double> ideal_response(response_kind kind, int length, long double wc, long double bw) {
  std::vector<long double> h(static_cast<std::size_t>(length), 0.0L);
  const long double centre = (length - 1) / 2.0L;
  const auto at = [&h](int n) -> long double& { return h[static_cast<std::size_t>(n)]; };
  const auto by_formula = [&](int n) { at(n) = formula(kind, n, length, n - centre, wc, bw); };

  switch (kind) {
    case response_kind::low_pass:
    case response_kind::high_pass:
      for (int n = 0; n < length; ++n) by_formula(n);
      break;
    case response_kind::band_stop:
      for (int n = 0; n <= (length - 1) / 2; ++n) by_formula(n);
      for (int n = (length - 1) / 2 + 1; n < length; ++n) at(n) = at(length - 1 - n);
      break;
    case response_kind::band_pass: {
      const int half = rounded_half(length);
      // Index half is included because for length 5 it is the centre, 2, which the next loop
      // merely copies onto itself. The n < length test matters only for length 0.
      for (int n = 0; n <= half && n < length; ++n) by_formula(n);
      for (int n = half; n < length; ++n) at(n) = at(length - 1 - n);
      break;
    }
    case response_kind::hilbert: {
      const int half = rounded_half(length);
      for (int n = 0; n < half; ++n) by_formula(n);
      // For length 5 this begins at the centre, which no formula filled: it negates the vector's
      // initial 0.
      for (int n = half; n < length; ++n) at(n) = -at(length - 1 - n);
      break;
    }
  }
  return h;
}

}  // namespace signals
