/*
 * Checks the conversion between long double and a ten-byte extended real, both ways. Expected
 * images are built from a significand and a sign-and-exponent word, then compared with what
 * storing a value gives, or read back as a value. Fixed tables cover the special cases, seeded
 * random values cover the range, and the last test compares with the processor's own layout where
 * long double has it.
 */
#include "common/extended80.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace {

using common::extended80;
using image = std::array<std::uint8_t, 10>;

constexpr long double inf = std::numeric_limits<long double>::infinity();

// Lays out the significand in bytes 0 to 7 and the sign and exponent in 8 and 9, low byte first
// whatever the host's byte order: 0x3FFF gives b[8] = 0xFF and b[9] = 0x3F.
image make_image(std::uint64_t significand, std::uint16_t sign_and_exponent) {
  image b{};
  for (std::size_t i = 0; i < 8; ++i) b[i] = static_cast<std::uint8_t>(significand >> (8 * i));
  b[8] = static_cast<std::uint8_t>(sign_and_exponent & 0xFF);
  b[9] = static_cast<std::uint8_t>(sign_and_exponent >> 8);
  return b;
}

// Sets the bytes directly, without a conversion, so that images no long double would store as can
// be read too.
extended80 from_image(const image& b) {
  extended80 x;
  x.bytes = b;
  return x;
}

// The format stores the leading 1 of a normal significand explicitly, as this top bit.
constexpr std::uint64_t integer_bit = 0x8000000000000000ULL;

TEST(Extended80, KnownValuesHaveTheirImagesBothWays) {
  struct row {
    long double value;
    std::uint64_t significand;
    std::uint16_t sign_and_exponent;
  };
  // For 0.75 the significand 0xC0... stands for 1.5 and 0x3FFE for 2^-1. The denormal counts units
  // of 2^-16445: 3 * 2^-16400 is 3 * 2^45 units, or 0x600000000000.
  const row rows[] = {
      {1.0L, integer_bit, 0x3FFF},
      {-2.0L, integer_bit, 0xC000},
      {0.75L, 0xC000000000000000ULL, 0x3FFE},
      {0.1L, 0xCCCCCCCCCCCCCCCDULL, 0x3FFB},
      {0.0L, 0, 0x0000},
      {-0.0L, 0, 0x8000},
      {inf, integer_bit, 0x7FFF},
      {-inf, integer_bit, 0xFFFF},
      {LDBL_MAX, 0xFFFFFFFFFFFFFFFFULL, 0x7FFE},
      {LDBL_MIN, integer_bit, 0x0001},
      {std::numeric_limits<long double>::denorm_min(), 1, 0x0000},
      {-std::ldexp(3.0L, -16400), 0x0000600000000000ULL, 0x8000},  // a denormal
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(static_cast<double>(r.value));
    const image expected = make_image(r.significand, r.sign_and_exponent);
    EXPECT_EQ(extended80(r.value).bytes, expected);
    const long double back = from_image(expected);
    EXPECT_EQ(back, r.value);
    // -0.0 and 0.0 compare equal, so the sign needs its own check.
    EXPECT_EQ(std::signbit(back), std::signbit(r.value));
  }
}

TEST(Extended80, NanAndImagesTheProcessorRefusesReadAsNan) {
  EXPECT_TRUE(std::isnan(static_cast<long double>(extended80(std::nanl("")))));
  EXPECT_EQ(extended80(std::nanl("")).bytes, make_image(0xC000000000000000ULL, 0x7FFF));
  const image refused[] = {
      make_image(0x4000000000000000ULL, 0x3FFF),  // unnormal: no integer bit
      make_image(0, 0x7FFF),                      // pseudo-infinity
      make_image(0x0000000000000001ULL, 0xFFFF),  // pseudo-NaN
      make_image(integer_bit | 1, 0x7FFF),        // signalling NaN
  };
  for (const auto& b : refused) EXPECT_TRUE(std::isnan(static_cast<long double>(from_image(b))));
}

// An exponent field of 0 with the integer bit set reads like the smallest normal exponent.
TEST(Extended80, PseudoDenormalReadsAsItsValue) {
  EXPECT_EQ(static_cast<long double>(from_image(make_image(integer_bit, 0))), LDBL_MIN);
}

TEST(Extended80, DefaultIsZero) {
  EXPECT_EQ(static_cast<long double>(extended80()), 0.0L);
  EXPECT_EQ(extended80(), extended80(0.0L));
}

// Random normal images (integer bit set) read and store back unchanged, and so do random
// long doubles, denormals included.
TEST(Extended80, RandomValuesRoundTripExactly) {
  std::mt19937_64 generator(12345);
  std::uniform_int_distribution<std::uint64_t> bits;
  // Leaves out the exponent fields 0 and 0x7FFF, which belong to zeros and denormals, and to
  // infinities and NaNs.
  std::uniform_int_distribution<int> exponent(1, 0x7FFE);
  for (int i = 0; i < 100000; ++i) {
    const auto sign = static_cast<std::uint16_t>((bits(generator) & 1) << 15);
    const image b = make_image(bits(generator) | integer_bit,
                               static_cast<std::uint16_t>(sign | exponent(generator)));
    ASSERT_EQ(extended80(static_cast<long double>(from_image(b))).bytes, b);

    // The shift clears the integer bit, which with an exponent field of 0 makes a denormal.
    const image denormal = make_image(bits(generator) >> 1, sign);
    ASSERT_EQ(extended80(static_cast<long double>(from_image(denormal))).bytes, denormal);

    const long double value = std::ldexp(static_cast<long double>(bits(generator)), exponent(generator) - 16383);
    ASSERT_EQ(static_cast<long double>(extended80(value)), value);
  }
}

// Where long double is the x87 type, the image is its memory layout.
TEST(Extended80, MatchesTheX87MemoryLayout) {
  if (LDBL_MANT_DIG != 64 || LDBL_MAX_EXP != 16384) GTEST_SKIP() << "long double is not x87";
  std::mt19937_64 generator(99);
  std::uniform_real_distribution<double> exponent(-16440, 16380);
  std::uniform_int_distribution<std::uint64_t> bits;
  for (int i = 0; i < 10000; ++i) {
    // The quotient lies between 0 and 1, and exponents down to -16440 take some values below the
    // smallest normal one.
    long double value = std::ldexp(static_cast<long double>(bits(generator)) / 0x1p64L,
                                   static_cast<int>(exponent(generator)));
    if ((i & 1) != 0) value = -value;
    image in_memory{};
    // An x87 long double usually occupies 12 or 16 bytes; only the first ten carry the value, so
    // the padding is left out.
    std::memcpy(in_memory.data(), &value, in_memory.size());
    ASSERT_EQ(extended80(value).bytes, in_memory) << static_cast<double>(value);
  }
}

}  // namespace
