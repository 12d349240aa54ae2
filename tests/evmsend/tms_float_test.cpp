// The board's number formats: 6-byte real to single, single to the TMS320C30 float and back.
#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "evmsend/tms_float.h"

namespace {

using evmsend::bits_of;
using evmsend::float_of;

common::real6 real6_of(std::array<std::uint8_t, 6> bytes) { return common::real6::from_bytes(bytes); }

// The real's exponent byte is 129 for 1.0 and the single's is 127, so rebiasing subtracts 2. Byte
// 0 is the exponent and byte 5 is the top of the mantissa with the sign in its high bit. Exponent
// bytes 1 and 2 would become -1 and 0, outside the normal range, and give plain zero.
TEST(Real6ToSingle, RebiasesTheExponentAndCutsTheMantissa) {
  struct row {
    std::array<std::uint8_t, 6> bytes;
    std::uint32_t single;
    const char* what;
  };
  const row rows[] = {
      {{0x81, 0, 0, 0, 0, 0}, 0x3F800000u, "1.0"},
      {{0x81, 0, 0, 0, 0, 0x80}, 0xBF800000u, "-1.0"},
      {{0x81, 0, 0, 0, 0, 0x40}, 0x3FC00000u, "1.5"},
      {{0x82, 0, 0, 0, 0, 0xC0}, 0xC0400000u, "-3.0"},
      {{0x80, 0, 0, 0, 0, 0}, 0x3F000000u, "0.5"},
      // Bytes 1 and 2 are below the single's 23 bits: dropped, not rounded.
      {{0x81, 0xFF, 0xFF, 0x01, 0, 0}, 0x3F800001u, "low mantissa bytes dropped"},
      {{0x81, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, 0x3FFFFFFFu, "largest mantissa, truncated"},
      // An exponent byte of 0 is zero whatever the mantissa holds.
      {{0x00, 0x12, 0x34, 0x56, 0x78, 0x9A}, 0x00000000u, "zero with stray bytes"},
      {{0x03, 0, 0, 0, 0, 0}, 0x00800000u, "2^-126, the least normal single"},
      {{0x03, 0, 0, 0, 0, 0x80}, 0x80800000u, "-2^-126"},
      // Below the single's normal range: rebiasing would give a denormal or an infinity.
      {{0x02, 0, 0, 0x10, 0, 0x05}, 0x00000000u, "2^-127 and a little"},
      {{0x01, 0, 0, 0, 0, 0x80}, 0x00000000u, "-2^-128, the least real"},
      {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, 0x7EFFFFFFu, "the largest real"},
  };
  for (const row& r : rows) {
    const common::real6 value = real6_of(r.bytes);
    EXPECT_EQ(bits_of(evmsend::CONVERT(&value)), r.single) << r.what;
  }
}

// The values need more bits than a single has, with both signs, so cutting towards zero can be
// told from rounding down. One unit of the last place is at most 2^-23 of the value, which gives
// the tolerance.
TEST(Real6ToSingle, AgreesWithTheRealsValueToTheSinglesPrecision) {
  for (const long double x : {3.14159265358979L, -2.0e-30L, 12345.678L, -1.0e30L, 0.1L}) {
    const common::real6 value = x;
    const float single = evmsend::single_from_real6(value);
    const long double exact = value;
    // Truncation: never farther than one unit of the last place, and towards zero.
    EXPECT_LE(std::fabs(static_cast<long double>(single)), std::fabs(exact)) << x;
    EXPECT_NEAR(static_cast<double>(single), static_cast<double>(exact), std::fabs(static_cast<double>(exact)) * 0x1p-23) << x;
  }
}

// The board's word has a two's complement exponent in the top byte, then a sign bit and 23
// fraction bits. A negative number is (-2 + f) 2^e, so -1.5 takes f = 0.5, the complement of its
// own fraction. For -1.0 the fraction is zero and has no complement that fits, so it becomes (-2 +
// 0) 2^-1, one exponent lower.
TEST(SingleToTms, MovesSignAndExponentAndComplementsNegativeFractions) {
  struct row {
    float value;
    std::uint32_t tms;
    const char* what;
  };
  const row rows[] = {
      {1.0f, 0x00000000u, "1.0: exponent 0, sign 0, fraction 0"},
      {-1.0f, 0xFF800000u, "-1.0: exponent -1, sign 1, fraction 0"},
      {-1.5f, 0x00C00000u, "-1.5: exponent 0, sign 1, fraction 2^22"},
      {0.0f, 0x80000000u, "0.0: exponent byte 0x80"},
      {-0.0f, 0x80800000u, "-0.0 keeps its sign bit beside the zero exponent"},
      {2.0f, 0x01000000u, "2.0"},
      {0.5f, 0xFF000000u, "0.5"},
      {-2.0f, 0x00800000u, "-2.0 = (-2 + 0) 2^0"},
      {-0.75f, 0xFFC00000u, "-0.75 = (-2 + 0.5) 2^-1"},
      {1.75f, 0x00600000u, "1.75"},
      {FLT_MAX, 0x7F7FFFFFu, "the largest single"},
      {-FLT_MAX, 0x7F800001u, "the most negative single"},
      {FLT_MIN, 0x82000000u, "the least normal single, exponent -126"},
      {float_of(0x00000001u), 0x80000001u, "a denormal: the zero exponent byte"},
  };
  for (const row& r : rows) {
    EXPECT_EQ(evmsend::tms_from_ieee(bits_of(r.value)), r.tms) << r.what;
    // The second element is a guard: with a count of 1 it must keep its value.
    float in_place[2] = {r.value, 1.0f};
    evmsend::modify_PC_TMS(in_place, 1);
    // The converted pattern is compared as bits because it is no longer a usable single: -0.75
    // becomes 0xFFC00000, which as a float is a NaN and unequal even to itself.
    EXPECT_EQ(bits_of(in_place[0]), r.tms) << r.what;
    EXPECT_EQ(in_place[1], 1.0f) << "only count values are converted";
  }
}

// The list includes the edges of the sign rule: negative powers of two, which move one exponent
// down, and fractions of one unit and of all ones, which complement into each other. -FLT_MIN
// lands on exponent -127, just above the -128 that means zero.
TEST(SingleToTms, ReadsBackEveryNormalSingle) {
  const float values[] = {1.0f, -1.0f, 3.0f, -3.0f, 0.1f, -0.1f, 1e-20f, -1e-20f, 6.02e23f, -6.02e23f,
                          FLT_MAX, -FLT_MAX, FLT_MIN, -FLT_MIN, -0.25f, -1024.0f, 1.0f + 0x1p-23f,
                          -(1.0f + 0x1p-23f), -(2.0f - 0x1p-23f)};
  for (const float x : values) EXPECT_EQ(evmsend::single_from_tms(evmsend::tms_from_ieee(bits_of(x))), x) << x;
  EXPECT_EQ(evmsend::single_from_tms(0x80000000u), 0.0f);
  EXPECT_EQ(evmsend::single_from_tms(0x80123456u), 0.0f) << "exponent -128 is zero whatever follows";
}

TEST(SingleToTms, NonFiniteValuesFollowTheSameRule) {
  // Exponent 255: (255 - 127) mod 256 = 0x80, the board's zero; -infinity is a negative power
  // of two, one exponent lower.
  EXPECT_EQ(evmsend::tms_from_ieee(bits_of(INFINITY)), 0x80000000u);
  // Read by the board's rule this is (-2 + 0) 2^127, or -2^128, whereas positive infinity turns
  // into zero.
  EXPECT_EQ(evmsend::tms_from_ieee(bits_of(-INFINITY)), 0x7F800000u);
}

}  // namespace
