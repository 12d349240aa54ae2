#include "common/real6.h"

#include <cmath>
#include <numbers>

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
  std::array<std::uint8_t, 6> raw{};
  raw[0] = static_cast<std::uint8_t>(exponent_byte);
  std::uint64_t mantissa = significand - hidden_bit;
  for (std::size_t i = 1; i < raw.size(); ++i) {
    raw[i] = static_cast<std::uint8_t>(mantissa & 0xFF);
    mantissa >>= 8;
  }
  if (negative) raw[5] |= sign_bit;
  return real6::from_bytes(raw);
}

real6 signed_largest(bool negative) {
  return pack(negative, largest_exponent_byte, 2 * hidden_bit - 1);
}

}  // namespace

real6::real6(long double value) {
  // NaN and both zeros leave the image all zero.
  if (std::isnan(value) || value == 0) return;
  const bool negative = std::signbit(value);
  if (std::isinf(value)) {
    *this = signed_largest(negative);
    return;
  }

  // |value| = fraction * 2^binary_exponent with fraction in [0.5, 1), so the format's
  // exponent byte is binary_exponent - 1 + bias and the significand is fraction * 2^40.
  int binary_exponent = 0;
  const long double magnitude = std::fabs(value);
  const long double scaled = std::ldexp(std::frexp(magnitude, &binary_exponent), significand_bits);
  std::uint64_t significand = round_half_even(scaled);
  if (significand == 2 * hidden_bit) {  // rounded up to the next power of two
    significand = hidden_bit;
    ++binary_exponent;
  }

  const int exponent_byte = binary_exponent - 1 + exponent_bias;
  if (exponent_byte > largest_exponent_byte) {
    *this = signed_largest(negative);
  } else if (exponent_byte >= 1) {
    *this = pack(negative, exponent_byte, significand);
  } else if (magnitude > std::ldexp(1.0L, -exponent_bias)) {
    // Without subnormals the only neighbours are 0 and the smallest, 2^-128; this one is
    // nearer the smallest. Half of it and less go to 0.
    *this = pack(negative, 1, hidden_bit);
  }
}

real6::operator long double() const {
  if (bytes[0] == 0) return 0;
  std::uint64_t mantissa = bytes[5] & ~sign_bit;
  for (std::size_t i = 4; i >= 1; --i) mantissa = (mantissa << 8) | bytes[i];
  const long double magnitude = std::ldexp(static_cast<long double>(hidden_bit | mantissa),
                                           bytes[0] - exponent_bias - stored_mantissa_bits);
  return (bytes[5] & sign_bit) != 0 ? -magnitude : magnitude;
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
