// Storing and reading 6-byte reals over a large table of values, pinned by digest: a faster
// conversion must give the same image for every long double and the same value for every
// image. The values cover every exponent of the format and beyond it, ties and near-ties of
// the rounding, and the non-finite ones.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "common/real6.h"
#include "support/stored_digest.h"

namespace {

using common::real6;

class bit_source {
 public:
  std::uint64_t next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return state_;
  }

 private:
  std::uint64_t state_ = 0x9e3779b97f4a7c15ULL;
};

long double extended(std::uint64_t significand, std::uint16_t sign_and_exponent) {
  unsigned char image[sizeof(long double)] = {};
  std::memcpy(image, &significand, 8);
  std::memcpy(image + 8, &sign_and_exponent, 2);
  long double x;
  std::memcpy(&x, image, sizeof x);
  return x;
}

TEST(Real6ConversionPins, StoringLongDoublesOfEveryRange) {
  static_assert(std::numeric_limits<long double>::digits == 64, "80-bit extended values");
  bit_source bits;
  test_support::stored_digest d;
  for (int i = 0; i < 400000; ++i) {
    const std::uint64_t r = bits.next();
    std::uint64_t significand = bits.next() | (std::uint64_t{1} << 63);
    // Exponents of the format and a margin either side (around 2^-130 .. 2^128), some far out.
    int exponent = 16383 - 135 + static_cast<int>(r % 270);
    if (r % 97 == 0) exponent = static_cast<int>((r >> 8) % 0x7fff);
    // Near-ties of the rounding to 40 bits: the 24 bits dropped set to a half, a half +- 1.
    switch ((r >> 20) % 6) {
      case 0: significand = (significand & ~0xFFFFFFULL) | 0x800000; break;
      case 1: significand = (significand & ~0xFFFFFFULL) | 0x7FFFFF; break;
      case 2: significand = (significand & ~0xFFFFFFULL) | 0x800001; break;
      case 3: significand |= 0xFFFFFFFFFFFFFFFFULL << 23; break;  // rounds up to the next power
      default: break;
    }
    const auto sign = static_cast<std::uint16_t>((r >> 40) & 1 ? 0x8000 : 0);
    d.add(real6(extended(significand, static_cast<std::uint16_t>(sign | exponent))));
  }
  for (const long double x : {0.0L, -0.0L, std::numeric_limits<long double>::infinity(),
                              -std::numeric_limits<long double>::infinity(), std::numeric_limits<long double>::quiet_NaN(),
                              std::numeric_limits<long double>::denorm_min(), std::ldexp(1.0L, -129),
                              std::ldexp(1.0L, -128), std::ldexp(1.5L, -130), std::ldexp(1.0L, 127)})
    d.add(real6(x));
  EXPECT_EQ(d.value(), 0xc57e1f11f37e076eULL);
}

TEST(Real6ConversionPins, ReadingEveryKindOfImage) {
  bit_source bits;
  test_support::stored_digest d;
  for (int i = 0; i < 400000; ++i) {
    const std::uint64_t r = bits.next();
    std::array<std::uint8_t, 6> raw{};
    for (std::size_t k = 0; k < raw.size(); ++k) raw[k] = static_cast<std::uint8_t>(r >> (8 * k));
    if (i % 50 == 0) raw[0] = static_cast<std::uint8_t>(i % 3 == 0 ? 0 : i % 3 == 1 ? 1 : 255);
    d.add_extended(static_cast<long double>(real6::from_bytes(raw)));
  }
  EXPECT_EQ(d.value(), 0x627a0751bd7c4783ULL);
}

}  // namespace
