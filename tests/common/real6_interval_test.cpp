#include "common/real6_interval.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

using common::real6;
using common::stores_alike;
using common::stores_alike_within;

// The midpoint between the 6-byte reals on either side of 1 + k 2^-39 and the next one up.
double midpoint_after(double x) { return x + std::ldexp(1.0, std::ilogb(x) - 40); }

TEST(StoresAlike, DecidesByTheStoredValuesOfTheEnds) {
  const double one_up = std::nextafter(1.0, 2.0);
  const double mid = midpoint_after(1.0);  // ties to even: stores as 1
  const double mid_odd = midpoint_after(1.0 + 0x1p-39);  // ties to even: stores as 1 + 2^-38
  struct row {
    double low, high;
    bool alike;
  } rows[] = {
      {1.0, one_up, true},
      {1.0, mid, true},
      {1.0, std::nextafter(mid, 2.0), false},
      {std::nextafter(mid_odd, 0.0), mid_odd, false},
      {mid_odd, 1.0 + 0x1p-38, true},
      {-mid, -1.0, true},
      {-std::nextafter(mid, 2.0), -1.0, false},
      // Across a binade: the largest value below 2 rounds up to 2.
      {std::nextafter(2.0, 0.0), 2.0, true},
      {2.0 - 0x1p-39, 2.0, false},
      // Ends of the format: below half the smallest everything stores as 0, beyond the
      // largest everything saturates.
      {0x1p-140, 0x1p-130, true},
      {-0x1p-140, 0x1p-140, true},
      {-0x1p-140, 0x1p-128, false},
      {0x1p-128, std::nextafter(0x1p-128, 1.0), true},
      {1e39, 1e300, true},
      {0x1p126, 0x1p126 * (2 - 0x1p-39), false},
      {-1.0, 1.0, false},
      {0.0, 0.0, true},
      {2.0, 1.0, false},
      {std::numeric_limits<double>::quiet_NaN(), 1.0, false},
      {1.0, std::numeric_limits<double>::infinity(), false},
  };
  for (const row& r : rows) {
    EXPECT_EQ(stores_alike(r.low, r.high), r.alike) << r.low << " .. " << r.high;
    if (r.low <= r.high && std::isfinite(r.high)) {
      EXPECT_EQ(r.alike, real6(r.low) == real6(r.high)) << r.low;
    }
  }
}

// The bit-key rounding must agree with the conversion everywhere it is used.
TEST(StoresAlike, AgreesWithTheConversionOnRandomIntervals) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> exponent(-135, 130), fraction(1, 2);
  std::uniform_int_distribution<int> ulps(0, 1 << 14);
  for (int i = 0; i < 200000; ++i) {
    double low = std::ldexp(fraction(random), static_cast<int>(exponent(random)));
    if (i % 2 == 1) low = -low;
    double high = low;
    for (int step = ulps(random); step > 0; step -= 64) high = std::nextafter(high, HUGE_VAL);
    ASSERT_EQ(stores_alike(low, high), real6(low) == real6(high)) << low << " .. " << high;
  }
}

TEST(StoresAlikeWithin, AnIntervalReachingAMidpointThatRoundsAwayIsNotAlike) {
  const double value = 3 + 0x1p-38;  // odd last bit: the midpoint above rounds away from it
  const double mid = midpoint_after(value);
  struct row {
    double value, bound;
    bool alike;
  } rows[] = {
      {value, mid - value, false},
      {value, (mid - value) / 2, true},
      {std::nextafter(mid, 0.0), 0x1p-60, false},  // the widening reaches the midpoint
      {mid + 0x1p-45, 0x1p-46, true},
      {0.0, 0x1p-130, true},  // all of it stores as 0
      {0.0, 0x1p-128, false},
      {1.0, std::numeric_limits<double>::quiet_NaN(), false},
      {1.0, std::numeric_limits<double>::infinity(), false},
  };
  for (const row& r : rows) EXPECT_EQ(stores_alike_within(r.value, r.bound), r.alike) << r.value << " +- " << r.bound;
}

}  // namespace
