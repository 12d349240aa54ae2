// Little-endian integers stored as bytes, for the fields of file and memory images: alignment
// 1 and no padding, so a packed record never needs an unaligned load, whatever its offsets.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace systems {

template <class Int>
struct le_integer {
  static_assert(std::is_integral_v<Int>);
  std::array<std::uint8_t, sizeof(Int)> bytes{};  // least significant byte first

  constexpr le_integer() = default;
  constexpr le_integer(Int value) { *this = value; }  // NOLINT(google-explicit-constructor)

  constexpr le_integer& operator=(Int value) {
    auto bits = static_cast<std::make_unsigned_t<Int>>(value);
    for (auto& byte : bytes) {
      byte = static_cast<std::uint8_t>(bits & 0xFFu);
      bits = static_cast<std::make_unsigned_t<Int>>(bits >> 8);
    }
    return *this;
  }
  constexpr operator Int() const {  // NOLINT(google-explicit-constructor)
    std::make_unsigned_t<Int> bits = 0;
    for (std::size_t i = bytes.size(); i-- > 0;) {
      bits = static_cast<std::make_unsigned_t<Int>>((bits << 8) | bytes[i]);
    }
    return static_cast<Int>(bits);  // two's complement (C++20)
  }
};

using le_int16 = le_integer<std::int16_t>;
using le_int32 = le_integer<std::int32_t>;
static_assert(sizeof(le_int16) == 2 && alignof(le_int16) == 1);
static_assert(sizeof(le_int32) == 4 && alignof(le_int32) == 1);

}  // namespace systems
