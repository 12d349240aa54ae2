/*
 * Converts between the three float formats, mostly by moving sign, exponent and fraction bits with
 * integer arithmetic; only the way back from the board's format computes a value. After
 * modify_PC_TMS the floats of an array hold board bits and can no longer be used as numbers.
 */
#include "evmsend/tms_float.h"

#include <cmath>
#include <cstring>

namespace evmsend {
namespace {

constexpr std::uint32_t fraction_mask = 0x7FFFFFu;
constexpr std::uint32_t hidden_one = 0x800000u;  // 2^23
constexpr std::uint8_t tms_zero_exponent = 0x80;
constexpr int real6_bias_minus_ieee_bias = 2;   // 129 - 127
constexpr std::uint8_t lowest_normal_real6_exponent = 3;  // byte 3 is 2^-126, the least normal single

}  // namespace

std::uint32_t bits_of(float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

float float_of(std::uint32_t bits) {
  float value = 0.0f;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

float single_from_real6(const common::real6& value) {
  const auto& b = value.bytes;
  if (b[0] < lowest_normal_real6_exponent) return 0.0f;
  // 1.0 has exponent byte 129 here and 127 in a single; the check above keeps the difference at 1
  // or more.
  const std::uint32_t exponent = static_cast<std::uint32_t>(b[0] - real6_bias_minus_ieee_bias);
  const std::uint32_t sign = b[5] >> 7;
  const std::uint32_t fraction = (static_cast<std::uint32_t>(b[5] & 0x7Fu) << 16) |
                                 (static_cast<std::uint32_t>(b[4]) << 8) | b[3];
  return float_of(sign << 31 | exponent << 23 | fraction);
}

std::uint32_t tms_from_ieee(std::uint32_t ieee_bits) {
  const std::uint32_t sign = ieee_bits >> 31;
  const std::uint32_t exponent = (ieee_bits >> 23) & 0xFFu;
  const std::uint32_t fraction = ieee_bits & fraction_mask;
  // -1.0 (0xBF800000) has fraction 0, so its exponent drops from 0 to -1 and the result is
  // 0xFF800000, that is -2 * 2^-1.
  const std::uint32_t power_of_two_below = sign == 1 && fraction == 0 ? 1 : 0;
  // The board's negative mantissa is -2 + f, so -(1 + x) needs f = 1 - x; the mask turns 2^23 into
  // 0 when x is 0.
  const std::uint32_t tms_fraction = sign == 0 ? fraction : (hidden_one - fraction) & fraction_mask;
  const std::uint32_t tms_exponent =
      exponent == 0 ? tms_zero_exponent : (exponent - 127u - power_of_two_below) & 0xFFu;
  return tms_exponent << 24 | sign << 23 | tms_fraction;
}

float single_from_tms(std::uint32_t tms_bits) {
  const auto exponent = static_cast<std::int8_t>(tms_bits >> 24);
  if (exponent == -128) return 0.0f;
  // A double holds this quotient and the sum below exactly, so nothing is rounded before the final
  // cast.
  const double fraction = static_cast<double>(tms_bits & fraction_mask) / hidden_one;
  const double mantissa = (tms_bits >> 23 & 1u) == 0 ? 1.0 + fraction : -2.0 + fraction;
  return static_cast<float>(std::ldexp(mantissa, exponent));
}

float CONVERT(const common::real6* value) { return single_from_real6(*value); }

// Bits are moved with memcpy only: a board word may look like a signalling NaN, which a
// float passing through a register could have quietened.
void modify_PC_TMS(float* values, std::size_t count) {
  for (std::size_t k = 0; k < count; ++k) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &values[k], sizeof bits);
    bits = tms_from_ieee(bits);
    std::memcpy(&values[k], &bits, sizeof bits);
  }
}

}  // namespace evmsend
