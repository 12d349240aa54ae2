#include "common/real6.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>
#include <random>
#include <string>

namespace {

using common::real6;
using image = std::array<std::uint8_t, 6>;

std::string hex(const image& b) {
  std::string out;
  char cell[4];
  for (const auto byte : b) {
    std::snprintf(cell, sizeof cell, "%02X ", byte);
    out += cell;
  }
  return out;
}

// The largest value, (2 - 2^-39) * 2^126, and the smallest, 2^-128.
const long double largest_value = std::ldexp(2.0L - std::ldexp(1.0L, -39), 126);
const long double smallest_value = std::ldexp(1.0L, -128);
const image zero_image{};
constexpr long double inf = std::numeric_limits<long double>::infinity();
constexpr long double nan = std::numeric_limits<long double>::quiet_NaN();

// Values the format holds exactly: storing gives the image, reading the image gives the value.
TEST(Real6, ExactValuesHaveTheirImagesBothWays) {
  struct row {
    long double value;
    image bytes;
  };
  const row rows[] = {
      {1.0L, {0x81, 0, 0, 0, 0, 0x00}},
      {-1.0L, {0x81, 0, 0, 0, 0, 0x80}},
      {0.5L, {0x80, 0, 0, 0, 0, 0x00}},
      {2.0L, {0x82, 0, 0, 0, 0, 0x00}},
      {1.5L, {0x81, 0, 0, 0, 0, 0x40}},
      {-3.0L, {0x82, 0, 0, 0, 0, 0xC0}},
      {10.0L, {0x84, 0, 0, 0, 0, 0x20}},
      {1.0L + std::ldexp(1.0L, -39), {0x81, 0x01, 0, 0, 0, 0x00}},  // lowest mantissa bit
      {2.0L - std::ldexp(1.0L, -39), {0x81, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},  // full mantissa
      {-(2.0L - std::ldexp(1.0L, -39)), {0x81, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {1.0L + std::ldexp(0x5A3C1E0F7BL, -39), {0x81, 0x7B, 0x0F, 0x1E, 0x3C, 0x5A}},
      {-std::ldexp(1.0L + std::ldexp(0x5A3C1E0F7BL, -39), -100),
       {0x1D, 0x7B, 0x0F, 0x1E, 0x3C, 0xDA}},
      {smallest_value, {0x01, 0, 0, 0, 0, 0x00}},
      {largest_value, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
      {-largest_value, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(static_cast<double>(r.value));
    EXPECT_EQ(hex(real6(r.value).bytes), hex(r.bytes));
    EXPECT_EQ(static_cast<long double>(real6::from_bytes(r.bytes)), r.value);
  }
}

TEST(Real6, InexactValuesRoundToTheirKnownImages) {
  EXPECT_EQ(hex(real6(0.1L).bytes), hex({0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}));
  EXPECT_EQ(hex(real6(std::numbers::pi_v<long double>).bytes),
            hex({0x82, 0x21, 0xA2, 0xDA, 0x0F, 0x49}));
}

TEST(Real6, ZeroSmallestAndLargest) {
  EXPECT_EQ(real6().bytes, zero_image);
  EXPECT_EQ(real6(0.0L).bytes, zero_image);
  EXPECT_EQ(real6(-0.0L).bytes, zero_image);
  EXPECT_EQ(static_cast<long double>(real6()), 0.0L);

  EXPECT_EQ(real6::smallest(), real6(smallest_value));
  EXPECT_EQ(static_cast<long double>(real6::smallest()), smallest_value);
  EXPECT_EQ(static_cast<long double>(real6::largest()), largest_value);
  EXPECT_NEAR(static_cast<double>(real6::largest()), 1.7014118346e38, 1e28);
}

// Whatever bytes follow an exponent byte of 0, the value is 0; from_bytes keeps the image.
TEST(Real6, ZeroExponentReadsAsZeroAndTheImageIsKept) {
  const image stray{0x00, 0x12, 0x34, 0x56, 0x78, 0x9A};
  const real6 r = real6::from_bytes(stray);
  EXPECT_EQ(r.bytes, stray);
  EXPECT_EQ(static_cast<long double>(r), 0.0L);
  EXPECT_FALSE(r == real6(0.0L));
}

TEST(Real6, OutOfRangeSaturatesWithTheRightSign) {
  struct row {
    long double value;
    bool negative;
  };
  const row rows[] = {
      {1e39L, false},
      {-1e39L, true},
      {1e300L, false},
      {-1e300L, true},
      {1e4000L, false},
      {inf, false},
      {-inf, true},
      {std::ldexp(1.0L, 127), false},  // just past the largest plus half a unit
      {std::numeric_limits<long double>::max(), false},
      {std::numeric_limits<long double>::lowest(), true},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(static_cast<double>(r.value));
    EXPECT_EQ(static_cast<long double>(real6(r.value)), r.negative ? -largest_value : largest_value);
  }
  // Less than half a unit above the largest still rounds to it.
  const long double near_top = largest_value + std::ldexp(1.0L, 86) - std::ldexp(1.0L, 70);
  EXPECT_EQ(real6(near_top), real6::largest());
}

TEST(Real6, NanStoresAsZero) {
  EXPECT_EQ(real6(nan).bytes, zero_image);
  EXPECT_EQ(real6(-nan).bytes, zero_image);
  EXPECT_EQ(real6(std::numeric_limits<long double>::signaling_NaN()).bytes, zero_image);
}

// Below 2^-128 the neighbours are 0 and the smallest value; the nearer one is taken and
// half-way goes to 0.
TEST(Real6, BelowTheSmallestGoesToTheNearerOfZeroAndTheSmallest) {
  struct row {
    long double value;
    long double expected;
  };
  const long double half_smallest = smallest_value / 2;
  const row rows[] = {
      {half_smallest, 0},
      {half_smallest * (1 + std::ldexp(1.0L, -60)), smallest_value},
      {half_smallest * (1 - std::ldexp(1.0L, -60)), 0},
      {smallest_value * 0.75L, smallest_value},
      {smallest_value * (1 - std::ldexp(1.0L, -63)), smallest_value},  // carries into it
      {std::ldexp(1.0L, -140), 0},
      {std::numeric_limits<long double>::denorm_min(), 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(static_cast<double>(r.value));
    EXPECT_EQ(common::round_to_real6(r.value), r.expected);
    EXPECT_EQ(common::round_to_real6(-r.value), -r.expected);
  }
  EXPECT_EQ(real6(-half_smallest).bytes, zero_image);  // no negative zero image
}

// One unit of the mantissa at 1 is 2^-39, so half a unit is 2^-40.
TEST(Real6, RoundsToNearestWithTiesToEven) {
  struct row {
    long double value;
    long double expected;
  };
  const long double unit = std::ldexp(1.0L, -39);
  const long double half = unit / 2;
  const long double hair = std::ldexp(1.0L, -63);
  const row rows[] = {
      {1 + half, 1},                       // tie, 1 has the even mantissa
      {1 + 3 * half, 1 + 2 * unit},        // tie, 1 + unit is odd
      {1 + half + hair, 1 + unit},         // just above half a unit
      {1 + half - hair, 1},                // just below
      {1 + unit + half - hair, 1 + unit},
      {2 - half, 2},                       // tie with the full mantissa: carries into 2
      {2 - half - hair, 2 - unit},
      {std::ldexp(1 + half, 90), std::ldexp(1.0L, 90)},  // the exponent plays no part
      {std::ldexp(1 + 3 * half, -100), std::ldexp(1 + 2 * unit, -100)},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(static_cast<double>(r.value - 1));
    EXPECT_EQ(common::round_to_real6(r.value), r.expected);
    EXPECT_EQ(common::round_to_real6(-r.value), -r.expected);
  }
}

// Random values over the whole range: the result is within half a unit of the 40-bit
// mantissa (relative 2^-40), is held exactly, and storing it again changes nothing.
TEST(Real6, RandomRoundTripsLoseAtMostHalfAUnit) {
  std::mt19937_64 generator(20240611);
  std::uniform_int_distribution<int> exponent(-128, 126);
  std::uniform_int_distribution<std::uint64_t> bits;
  for (int i = 0; i < 200000; ++i) {
    const long double mantissa = 1 + std::ldexp(static_cast<long double>(bits(generator) >> 1), -63);
    const int e = exponent(generator);
    const long double value = std::ldexp(mantissa, e) * ((bits(generator) & 1) != 0 ? -1 : 1);
    const real6 stored(value);
    const long double back = stored;
    const long double half_unit = std::ldexp(1.0L, std::ilogb(value) - 40);
    ASSERT_LE(std::fabs(back - value), half_unit) << static_cast<double>(value);
    ASSERT_LE(std::fabs(back - value), std::fabs(value) * std::ldexp(1.0L, -40));
    ASSERT_EQ(real6(back), stored);
  }
}

// Every image with a non-zero exponent byte is a value that stores back to the same image.
TEST(Real6, RandomImagesSurviveReadingAndStoring) {
  std::mt19937 generator(7);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int i = 0; i < 100000; ++i) {
    image raw;
    for (auto& b : raw) b = static_cast<std::uint8_t>(byte(generator));
    if (raw[0] == 0) raw[0] = 1;
    const long double value = real6::from_bytes(raw);
    ASSERT_EQ(hex(real6(value).bytes), hex(raw));
  }
}

}  // namespace

namespace {

// Order keys sort images as their values and give back the image storing the value gives.
TEST(Real6OrderKey, OrdersAsTheValuesAndMapsBackToTheStoredImage) {
  std::uint64_t state = 0x243f6a8885a308d3ULL;
  const auto next_image = [&state] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    std::array<std::uint8_t, 6> raw{};
    for (std::size_t k = 0; k < raw.size(); ++k) raw[k] = static_cast<std::uint8_t>(state >> (8 * k));
    if (state % 13 == 0) raw[0] = 0;  // zeros of either sign, stray bytes and all
    if (state % 17 == 0) raw[0] = static_cast<std::uint8_t>(state % 2 == 0 ? 1 : 255);
    return common::real6::from_bytes(raw);
  };
  for (int i = 0; i < 200000; ++i) {
    const common::real6 a = next_image(), b = next_image();
    const long double va = a, vb = b;
    ASSERT_EQ(va < vb, common::order_key(a) < common::order_key(b)) << va << " " << vb;
    ASSERT_EQ(va == vb, common::order_key(a) == common::order_key(b)) << va << " " << vb;
    ASSERT_EQ(common::from_order_key(common::order_key(a)), common::real6(va)) << va;
  }
}

}  // namespace
