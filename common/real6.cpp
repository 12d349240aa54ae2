#include "common/real6.h"

#include <bit>
#include <cmath>
#include <limits>
#include <numbers>

#include "common/extended_bits.h"
#include "common/round_half_even.h"

namespace common {

namespace {

constexpr int exponent_bias = 129;
constexpr int stored_mantissa_bits = 39;  // the leading 1 is hidden
constexpr int significand_bits = stored_mantissa_bits + 1;
constexpr std::uint64_t hidden_bit = std::uint64_t{1} << stored_mantissa_bits;
constexpr std::uint8_t sign_bit = 0x80;
constexpr int largest_exponent_byte = 255;

// Pre: 1 <= exponent_byte <= 255 and hidden_bit <= significand < 2 * hidden_bit.
real6 pack(bool negative, int exponent_byte, std::uint64_t significand) {
  return from_image_bits(static_cast<std::uint64_t>(exponent_byte) | (significand - hidden_bit) << 8 |
                         (negative ? std::uint64_t{sign_bit} << 40 : 0));
}

real6 signed_largest(bool negative) {
  return pack(negative, largest_exponent_byte, 2 * hidden_bit - 1);
}

// Conversions through the x87 extended format's parts (common/extended_bits.h) give the same
// values as frexp and ldexp without their library calls.
constexpr int extended_bias = 16383;
constexpr int dropped_bits = 64 - significand_bits;  // significand bits below the stored 40

// For a normal extended value: its sign, the frexp exponent and the significand rounded to
// 40 bits (half to even), as ldexp(frexp(|x|), 40) and round_half_even give them. False for
// zeros, subnormals, infinities and NaN.
bool split_normal(long double x, bool& negative, int& binary_exponent, std::uint64_t& significand) {
  const extended_parts image = parts_of(x);
  const int biased = image.sign_and_exponent & 0x7FFF;
  if (biased == 0 || biased == 0x7FFF || (image.significand >> 63) == 0) return false;
  negative = (image.sign_and_exponent & 0x8000) != 0;
  binary_exponent = biased - extended_bias + 1;
  significand = image.significand >> dropped_bits;
  const std::uint64_t rest = image.significand & ((std::uint64_t{1} << dropped_bits) - 1);
  const std::uint64_t half = std::uint64_t{1} << (dropped_bits - 1);
  if (rest > half || (rest == half && (significand & 1) != 0)) ++significand;
  return true;
}

}  // namespace

real6::real6(long double value) {
  // |value| = fraction * 2^binary_exponent with fraction in [0.5, 1), so the format's
  // exponent byte is binary_exponent - 1 + bias and the significand is fraction * 2^40.
  bool negative = false;
  int binary_exponent = 0;
  std::uint64_t significand = 0;
  if (!extended_is_x87 || !split_normal(value, negative, binary_exponent, significand)) {
    // NaN and both zeros leave the image all zero.
    if (std::isnan(value) || value == 0) return;
    negative = std::signbit(value);
    if (std::isinf(value)) {
      *this = signed_largest(negative);
      return;
    }
    const long double scaled = std::ldexp(std::frexp(std::fabs(value), &binary_exponent), significand_bits);
    significand = round_half_even(scaled);
  }
  if (significand == 2 * hidden_bit) {  // rounded up to the next power of two
    significand = hidden_bit;
    ++binary_exponent;
  }

  const int exponent_byte = binary_exponent - 1 + exponent_bias;
  if (exponent_byte > largest_exponent_byte) {
    *this = signed_largest(negative);
  } else if (exponent_byte >= 1) {
    *this = pack(negative, exponent_byte, significand);
  } else if (std::fabs(value) > std::ldexp(1.0L, -exponent_bias)) {
    // Without subnormals the only neighbours are 0 and the smallest, 2^-128; this one is
    // nearer the smallest. Half of it and less go to 0.
    *this = pack(negative, 1, hidden_bit);
  }
}

real6::operator long double() const {
  if (bytes[0] == 0) return 0;
  const std::uint64_t bits = image_bits(*this);
  const std::uint64_t mantissa = (bits >> 8) & (hidden_bit - 1);
  const bool negative = (bytes[5] & sign_bit) != 0;
  if constexpr (std::numeric_limits<double>::is_iec559) {
    // Every 6-byte value is exactly a double: its image is built directly (the exponent
    // rebiased, the mantissa moved to the top), and widening a double is exact.
    const std::uint64_t double_image = std::uint64_t{negative} << 63 |
                                       static_cast<std::uint64_t>(bytes[0] - exponent_bias + 1023) << 52 |
                                       mantissa << (52 - stored_mantissa_bits);
    return std::bit_cast<double>(double_image);
  }
  const long double magnitude = std::ldexp(static_cast<long double>(hidden_bit | mantissa),
                                           bytes[0] - exponent_bias - stored_mantissa_bits);
  return negative ? -magnitude : magnitude;
}

real6 real6::from_bytes(const std::array<std::uint8_t, 6>& raw) {
  real6 r;
  r.bytes = raw;
  return r;
}

real6 real6::largest() { return signed_largest(false); }

real6 real6::smallest() { return pack(false, 1, hidden_bit); }

long double round_to_real6(long double value) { return real6(value); }

long double real6_pi() { return round_to_real6(std::numbers::pi_v<long double>); }

}  // namespace common
