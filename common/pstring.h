// Length-prefixed text of fixed capacity: a length byte followed by room for Capacity
// characters of code page 437. The image of a text field inside records and files.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace common {

template <std::size_t Capacity>
struct pstring {
  static_assert(Capacity >= 1 && Capacity <= 255);
  std::uint8_t length = 0;
  char chars[Capacity] = {};

  pstring() = default;
  pstring(std::string_view text) { assign(text); }  // NOLINT(google-explicit-constructor)

  // Keeps the first Capacity characters.
  void assign(std::string_view text) {
    length = static_cast<std::uint8_t>(std::min(text.size(), Capacity));
    std::memcpy(chars, text.data(), length);
  }
  // A stored length beyond the capacity (a damaged file) is read as the capacity.
  std::size_t size() const { return std::min<std::size_t>(length, Capacity); }
  std::string_view view() const { return {chars, size()}; }
  std::string str() const { return std::string(view()); }
  static constexpr std::size_t capacity() { return Capacity; }
};

}  // namespace common
