// The 80-bit extended storage type (x87 layout, 10 bytes little-endian: 64-bit significand
// with explicit integer bit, then the 15-bit exponent with bias 16383 and the sign in the top
// bit), kept for the gain K of a system.
#pragma once

#include <array>
#include <cstdint>

namespace common {

struct extended80 {
  std::array<std::uint8_t, 10> bytes{};  // all zero: the value 0

  extended80() = default;
  // Exact where long double is the x87 type (elsewhere rounds to nearest, ties to even).
  // Keeps the sign of a zero; infinities and NaNs get their x87 images.
  extended80(long double value);  // NOLINT(google-explicit-constructor)
  // Images the x87 refuses as operands (an exponent without the integer bit, or a
  // pseudo-NaN) read as NaN, which is what arithmetic on them would give.
  operator long double() const;   // NOLINT(google-explicit-constructor)

  friend bool operator==(const extended80& a, const extended80& b) { return a.bytes == b.bytes; }
};

static_assert(sizeof(extended80) == 10 && alignof(extended80) == 1);

}  // namespace common
