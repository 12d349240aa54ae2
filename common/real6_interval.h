// Whether a computed value is close enough to a stored one to stand for it: the fast double
// paths keep a result only where every real within its error bound stores as the same 6-byte
// real, so the stored image cannot differ from the extended computation's.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#include "common/real6.h"

namespace common {

namespace detail {

// Outside this band of magnitudes the rounding below is not the format's (saturation,
// values under the smallest, the binade that would round up past the largest).
inline constexpr double smallest_keyed = 0x1p-127;
inline constexpr double largest_keyed = 0x1p126;

// A positive double in the band, rounded to 40 significant bits half to even, as an integer
// that grows with the value: the 13 bits below them dropped with their carry.
inline std::uint64_t rounded_key(double magnitude) {
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  constexpr int dropped = 52 - 39;
  return (bits + ((std::uint64_t{1} << (dropped - 1)) - 1) + ((bits >> dropped) & 1)) >> dropped;
}

bool stores_alike_by_conversion(double low, double high);

}  // namespace detail

// True when every real in [low, high] stores as one and the same 6-byte real: storing rounds
// monotonically, so the two ends decide. False for ends that are not finite or out of order.
inline bool stores_alike(double low, double high) {
  if (!(low <= high) || !std::isfinite(low) || !std::isfinite(high)) return false;
  const double a = std::fabs(low), b = std::fabs(high);
  const bool same_sign = std::signbit(low) == std::signbit(high);
  if (same_sign && a >= detail::smallest_keyed && b >= detail::smallest_keyed && a < detail::largest_keyed &&
      b < detail::largest_keyed)
    return detail::rounded_key(a) == detail::rounded_key(b);
  return detail::stores_alike_by_conversion(low, high);
}

// True when every real within `bound` of `value` stores as `value` does. The ends are widened
// by more than their own rounding, so the test errs only towards false.
inline bool stores_alike_within(double value, double bound) {
  constexpr double u = 0x1p-53;
  const double widened = bound + 4 * u * (std::fabs(value) + bound);
  return stores_alike(value - widened, value + widened);
}

// The same for an extended value and bound: taken to double, with what that rounding can
// move them added to the bound.
inline bool stores_alike_within(long double value, long double bound) {
  const double v = static_cast<double>(value);
  return stores_alike_within(v, static_cast<double>(bound) * (1 + 0x1p-52) + 0x1p-52 * std::fabs(v) + 0x1p-1074);
}

}  // namespace common
