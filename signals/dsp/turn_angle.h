// Cosine and sine of an angle given in turns, exact at the quarter turns, so that a cosine
// that should vanish does (a huge amplitude times a rounding residue would not be zero).
#pragma once

#include <cmath>
#include <numbers>

namespace signals {

struct cos_sin {
  long double cos, sin;
};

inline cos_sin of_turns(long double turns) {
  const long double t = turns - std::floor(turns);  // 0 <= t < 1
  if (t == 0) return {1, 0};
  if (t == 0.25L) return {0, 1};
  if (t == 0.5L) return {-1, 0};
  if (t == 0.75L) return {0, -1};
  const long double angle = 2 * std::numbers::pi_v<long double> * t;
  return {std::cos(angle), std::sin(angle)};
}

}  // namespace signals
