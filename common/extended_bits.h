// The parts of a long double in the x87 extended format, read as integers: tests and
// conversions on them need no load into the FPU, which for this format is slow.
#pragma once

#include <cstdint>
#include <cstring>
#include <limits>

namespace common {

// long double is the x87 extended format: a 64-bit significand with its integer bit
// explicit, then the sign and a 15-bit exponent of bias 16383.
inline constexpr bool extended_is_x87 =
    std::numeric_limits<long double>::digits == 64 && std::numeric_limits<long double>::max_exponent == 16384;

struct extended_parts {
  std::uint64_t significand = 0;
  std::uint16_t sign_and_exponent = 0;
};

// Pre: extended_is_x87.
inline extended_parts parts_of(const long double& v) {
  extended_parts p;
  std::memcpy(&p.significand, &v, sizeof p.significand);
  std::memcpy(&p.sign_and_exponent, reinterpret_cast<const unsigned char*>(&v) + sizeof p.significand,
              sizeof p.sign_and_exponent);
  return p;
}

// The same bits, or the same but for the sign bit when sign_difference is 0x8000.
// Pre: extended_is_x87.
inline bool same_bits(const long double& a, const long double& b, std::uint16_t sign_difference = 0) {
  const extended_parts x = parts_of(a);
  const extended_parts y = parts_of(b);
  return x.significand == y.significand && (x.sign_and_exponent ^ y.sign_and_exponent) == sign_difference;
}

}  // namespace common
