// The 6-byte real of every record and file: byte 0 is the exponent (bias 129, 0 = the value 0),
// bytes 1..5 the mantissa, least significant byte first, with a hidden leading 1; bit 7 of
// byte 5 is the sign. Value = (-1)^sign * 1.mantissa * 2^(exponent - 129): 40 significant
// bits, magnitudes from 2^-128 to (2 - 2^-39) * 2^126. Arithmetic is done in long double;
// storing rounds to nearest.
#pragma once

#include <array>
#include <cstdint>

namespace common {

struct real6 {
  std::array<std::uint8_t, 6> bytes{};  // all zero: the value 0

  real6() = default;
  // Rounds to the nearest value, ties to the even mantissa. Magnitudes that round beyond the
  // format (infinities included) saturate at the largest value of the right sign. Below the
  // smallest value the nearer of 0 and the smallest is taken, a tie going to 0. A NaN and
  // both zeros store as 0 (all bytes zero). Never traps.
  real6(long double value);  // NOLINT(google-explicit-constructor): records assign reals freely
  // Exact. An exponent byte of 0 reads as 0 whatever the other bytes hold.
  operator long double() const;  // NOLINT(google-explicit-constructor)

  // The image as found in a file, kept byte for byte (== compares images, so a zero with
  // stray mantissa bytes differs from real6(0) though both read as 0).
  static real6 from_bytes(const std::array<std::uint8_t, 6>& raw);
  static real6 largest();   // 1.7014118346e38
  static real6 smallest();  // 2^-128, the smallest positive value

  friend bool operator==(const real6& a, const real6& b) { return a.bytes == b.bytes; }
};

static_assert(sizeof(real6) == 6 && alignof(real6) == 1);

// The nearest 6-byte value, as a long double (the rounding of storing and reading back).
long double round_to_real6(long double value);

// The 6-byte real nearest to pi.
long double real6_pi();

}  // namespace common
