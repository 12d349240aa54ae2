// Rounding a non-negative long double to an integer, exactly, without the floating-point
// environment (the rounding mode is never consulted and no exception is raised).
#pragma once

#include <cmath>
#include <cstdint>

namespace common {

// The integer nearest to x, a tie going to the even one.
// Pre: 0 <= x < 2^64 - 1/2, so that the result fits.
inline std::uint64_t round_half_even(long double x) {
  const long double whole = std::floor(x);
  const long double rest = x - whole;  // exact: x and its floor share their exponent range
  auto n = static_cast<std::uint64_t>(whole);
  if (rest > 0.5L || (rest == 0.5L && (n & 1) != 0)) ++n;
  return n;
}

}  // namespace common
