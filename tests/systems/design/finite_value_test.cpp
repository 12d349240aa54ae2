/*
 * Ten-byte long double images, some written by hand and the rest drawn at random, go through
 * systems::is_finite_value, and its answer must equal that of std::isfinite. The images are
 * assembled from raw bytes because several of these patterns cannot come from arithmetic. The test
 * is skipped where long double does not have a 64-bit significand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "systems/design/iir_types.h"

namespace {

// Bytes 0 to 7 take the significand and bytes 8 and 9 the sign and exponent, which is the
// little-endian x87 layout.
long double from_image(std::uint64_t significand, std::uint16_t sign_and_exponent) {
  long double v = 0;
  std::memcpy(&v, &significand, 8);
  std::memcpy(reinterpret_cast<unsigned char*>(&v) + 8, &sign_and_exponent, 2);
  return v;
}

// The bit test agrees with std::isfinite on every kind of x87 image, including those no
// arithmetic forms (unnormals, pseudo-denormals, pseudo-infinities), and on random images.
TEST(FiniteValue, BitTestAgreesWithTheLibraryTest) {
  if constexpr (std::numeric_limits<long double>::digits != 64) GTEST_SKIP() << "not the x87 format";
  constexpr std::uint64_t integer_bit = std::uint64_t{1} << 63;
  std::vector<long double> values = {
      0.0L, -0.0L, 1.0L, -3.5L, std::numeric_limits<long double>::max(), std::numeric_limits<long double>::lowest(),
      std::numeric_limits<long double>::denorm_min(), std::numeric_limits<long double>::min(),
      std::numeric_limits<long double>::infinity(), -std::numeric_limits<long double>::infinity(),
      std::numeric_limits<long double>::quiet_NaN(), -std::numeric_limits<long double>::quiet_NaN(),
      from_image(12345, 0x3FFF),                   // unnormal
      from_image(integer_bit | 7, 0x0000),         // pseudo-denormal
      from_image(0, 0x7FFF),                       // pseudo-infinity
      from_image(integer_bit | 1, 0x7FFE),         // largest exponent, normal
      from_image(1, 0x7FFE),                       // largest exponent, unnormal
  };
  std::mt19937_64 rng(99);
  for (int i = 0; i < 20000; ++i) {
    // A random exponent is 0x7FFF only about once in 32768 draws, so infinities and NaNs depend on
    // the list above.
    values.push_back(from_image(rng(), static_cast<std::uint16_t>(rng())));
  }
  for (const long double v : values) {
    std::uint16_t top = 0;
    std::memcpy(&top, reinterpret_cast<const unsigned char*>(&v) + 8, 2);
    EXPECT_EQ(systems::is_finite_value(v), static_cast<bool>(std::isfinite(v))) << std::hex << "exponent " << top;
  }
}

}  // namespace
