// Values on a plot's scales rounded to whole pixels.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace graphics {

// Rows and columns far beyond any screen keep the pixel arithmetic of saturated values in
// range: the zero row plus this still fits the kernel's 16-bit current position, so a
// polyline leaving the panel far below comes back from below and not, wrapped round, from
// above.
inline constexpr int coordinate_limit = 16000;

// The nearest whole number of pixels to x, within the coordinate limit; a NaN is 0.
inline int nearest_pixel(long double x) {
  // Rounded as nearbyint rounds but without its costly library call: beside 1.5 * 2^63 long
  // doubles lie 1 apart, so the sum rounds x to an integer in the current mode, and that
  // even shift sends ties the same way. The whole number goes to int through double
  // (exactly), not by the x87 conversion that switches the rounding mode twice.
  static_assert(std::numeric_limits<long double>::digits == 64);
  constexpr long double limit = coordinate_limit, shift = 0x1.8p63L;
  if (std::isnan(x)) return 0;
  return static_cast<int>(static_cast<double>((std::clamp(x, -limit, limit) + shift) - shift));
}

}  // namespace graphics
