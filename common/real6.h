// The 6-byte real of every record and file: byte 0 is the exponent (bias 129, 0 = the value 0),
// bytes 1..5 the mantissa, least significant byte first, with a hidden leading 1; bit 7 of
// byte 5 is the sign. Value = (-1)^sign * 1.mantissa * 2^(exponent - 129): 40 significant
// bits, magnitudes from 2^-128 to (2 - 2^-39) * 2^126. Arithmetic is done in long double;
// storing rounds to nearest.
#pragma once

#include <array>
#include <bit>
#include <cstring>
#include <cstddef>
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

// A key ordering 6-byte reals as their values, all zeros alike (an image with exponent byte 0
// reads as 0 whatever its other bytes): sorting and selecting by it needs no widening.
// Magnitude keys are the exponent byte and the 39 mantissa bits together; 0 sits between the
// negative and positive keys.
inline constexpr std::uint64_t order_key_of_zero = std::uint64_t{1} << 47;

// The six bytes as one integer, byte 0 lowest (one load and one store where the host is
// little-endian: bytes stored one by one and read back as a word stall the store buffer).
inline std::uint64_t image_bits(const real6& x) {
  std::uint64_t bits = 0;
  if constexpr (std::endian::native == std::endian::little) {
    // Two loads of the sizes the image is stored with, combined in a register.
    std::uint32_t low = 0;
    std::uint16_t high = 0;
    std::memcpy(&low, x.bytes.data(), 4);
    std::memcpy(&high, x.bytes.data() + 4, 2);
    bits = low | std::uint64_t{high} << 32;
  } else {
    for (std::size_t i = x.bytes.size(); i-- > 0;) bits = (bits << 8) | x.bytes[i];
  }
  return bits;
}
inline real6 from_image_bits(std::uint64_t bits) {
  real6 r;
  if constexpr (std::endian::native == std::endian::little) {
    const auto low = static_cast<std::uint32_t>(bits);
    const auto high = static_cast<std::uint16_t>(bits >> 32);
    std::memcpy(r.bytes.data(), &low, 4);
    std::memcpy(r.bytes.data() + 4, &high, 2);
  } else {
    for (std::size_t i = 0; i < r.bytes.size(); ++i, bits >>= 8) r.bytes[i] = static_cast<std::uint8_t>(bits);
  }
  return r;
}

// Whether the image reads as 0: exactly when its exponent byte is 0.
inline bool reads_as_zero(const real6& x) { return x.bytes[0] == 0; }

// The image of -x from the image of x: storing rounds symmetrically, and a stored 0 has no
// sign.
inline real6 negated(real6 x) {
  if (!reads_as_zero(x)) x.bytes[5] ^= 0x80;
  return x;
}

inline std::uint64_t order_key(const real6& x) {
  const std::uint64_t bits = image_bits(x);
  if ((bits & 0xFF) == 0) return order_key_of_zero;
  constexpr std::uint64_t sign = std::uint64_t{1} << 47;
  // Exponent byte above the 39 mantissa bits.
  const std::uint64_t magnitude = (bits & 0xFF) << 39 | ((bits >> 8) & ((std::uint64_t{1} << 39) - 1));
  return (bits & sign) != 0 ? order_key_of_zero - magnitude : order_key_of_zero + magnitude;
}

// The image of the value of a key, as storing that value gives it (0 all bytes zero).
inline real6 from_order_key(std::uint64_t key) {
  if (key == order_key_of_zero) return {};
  const bool negative = key < order_key_of_zero;
  const std::uint64_t magnitude = negative ? order_key_of_zero - key : key - order_key_of_zero;
  const std::uint64_t bits = magnitude >> 39 | (magnitude & ((std::uint64_t{1} << 39) - 1)) << 8 |
                             (negative ? std::uint64_t{1} << 47 : 0);
  return from_image_bits(bits);
}

// The nearest 6-byte value, as a long double (the rounding of storing and reading back).
long double round_to_real6(long double value);

// The 6-byte real nearest to pi.
long double real6_pi();

}  // namespace common
