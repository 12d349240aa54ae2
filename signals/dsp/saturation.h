// The bound that generated samples saturate at instead of leaving the 6-byte real's range.
#pragma once

#include <cmath>

namespace signals {

inline constexpr long double saturation_bound = 1e38L;

// -1, 0 or +1.
inline long double sign_of(long double x) { return static_cast<long double>((x > 0) - (x < 0)); }

// x clamped to ±saturation_bound; an infinity takes the bound of its sign, a NaN gives 0.
inline long double saturate(long double x) {
  if (std::isnan(x)) return 0;
  return std::fabs(x) > saturation_bound ? sign_of(x) * saturation_bound : x;
}

}  // namespace signals
