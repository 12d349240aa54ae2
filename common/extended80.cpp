/*
 * Converts between long double and the ten-byte image through frexp and ldexp, so the host's own
 * layout of long double does not matter. The constructor settles NaN, infinity and zero first,
 * then scales the magnitude to an integer significand, rounds it and hands sign, exponent field
 * and significand to pack. The conversion back joins the bytes and picks its case by the exponent
 * field and the integer bit.
 */
#include "common/extended80.h"

#include <cmath>
#include <limits>

#include "common/round_half_even.h"

namespace common {

namespace {

constexpr int exponent_bias = 16383;
constexpr int fraction_bits = 63;  // below the explicit integer bit
constexpr unsigned max_exponent = 0x7FFF;
constexpr std::uint64_t integer_bit = std::uint64_t{1} << fraction_bits;
constexpr std::uint64_t quiet_bit = integer_bit >> 1;
constexpr std::uint16_t sign_bit = 0x8000;
// A denormal (exponent field 0) is significand * 2^-(bias - 1 + 63).
constexpr int denormal_scale = exponent_bias - 1 + fraction_bits;

// The exponent must fit in 15 bits, or it would run into the sign.
extended80 pack(bool negative, unsigned exponent, std::uint64_t significand) {
  extended80 x;
  for (std::size_t i = 0; i < 8; ++i) {
    x.bytes[i] = static_cast<std::uint8_t>(significand & 0xFF);
    significand >>= 8;
  }
  const auto top = static_cast<std::uint16_t>(exponent | (negative ? sign_bit : 0u));
  x.bytes[8] = static_cast<std::uint8_t>(top & 0xFF);
  x.bytes[9] = static_cast<std::uint8_t>(top >> 8);
  return x;
}

// Rounds magnitude * 2^scale to a 64-bit significand; a carry out of it steps the exponent.
// Pre: magnitude * 2^scale < 2^64.
void round_significand(long double magnitude, int scale, std::uint64_t& significand,
                       unsigned& exponent) {
  const long double scaled = std::ldexp(magnitude, scale);
  if (scaled >= std::ldexp(1.0L, 64) - 0.5L) {  // only where long double is wider than x87
    significand = integer_bit;
    ++exponent;
  } else {
    significand = round_half_even(scaled);
  }
}

}  // namespace

extended80::extended80(long double value) {
  const bool negative = std::signbit(value);
  if (std::isnan(value)) {
    *this = pack(negative, max_exponent, integer_bit | quiet_bit);
    return;
  }
  if (std::isinf(value)) {
    *this = pack(negative, max_exponent, integer_bit);
    return;
  }
  // frexp gives 0 the exponent 0, hence a field of 16382 over an empty significand, which would
  // read back as NaN.
  if (value == 0) {
    *this = pack(negative, 0, 0);
    return;
  }

  // |value| = fraction * 2^binary_exponent, fraction in [0.5, 1): the exponent field is
  // binary_exponent - 1 + bias and the significand fraction * 2^64.
  const long double magnitude = std::fabs(value);
  int binary_exponent = 0;
  const long double fraction = std::frexp(magnitude, &binary_exponent);
  // For 1.0 frexp gives 0.5 and 1: the field is 16383 and the significand 2^63.
  const int biased = binary_exponent - 1 + exponent_bias;
  std::uint64_t significand = 0;
  unsigned exponent = 0;
  if (biased >= 1) {
    exponent = static_cast<unsigned>(biased);
    round_significand(fraction, 64, significand, exponent);
  } else {
    // The exponent is fixed here, so the whole magnitude is scaled, not the fraction, and small
    // values keep fewer bits.
    round_significand(magnitude, denormal_scale, significand, exponent);
    if (significand >= integer_bit) exponent = 1;  // rounded up to the smallest normal
  }
  if (exponent >= max_exponent) {
    *this = pack(negative, max_exponent, integer_bit);
    return;
  }
  *this = pack(negative, exponent, significand);
}

extended80::operator long double() const {
  std::uint64_t significand = 0;
  for (std::size_t i = 8; i-- > 0;) significand = (significand << 8) | bytes[i];
  const auto top = static_cast<std::uint16_t>(bytes[8] | (bytes[9] << 8));
  const bool negative = (top & sign_bit) != 0;
  const unsigned exponent = top & max_exponent;

  long double magnitude = 0;
  if (exponent == max_exponent) {
    // Only the bare integer bit means infinity; any other significand, 0 included, reads as NaN.
    magnitude = significand == integer_bit ? std::numeric_limits<long double>::infinity()
                                           : std::numeric_limits<long double>::quiet_NaN();
  } else if (exponent == 0) {
    // With the integer bit set this still agrees with field 1, whose scale is also 2^-16445.
    magnitude = std::ldexp(static_cast<long double>(significand), -denormal_scale);
  } else if ((significand & integer_bit) == 0) {
    magnitude = std::numeric_limits<long double>::quiet_NaN();
  } else {
    magnitude = std::ldexp(static_cast<long double>(significand),
                           static_cast<int>(exponent) - exponent_bias - fraction_bits);
  }
  return negative ? -magnitude : magnitude;
}

}  // namespace common
