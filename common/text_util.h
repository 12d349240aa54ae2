// Small text helpers shared by the parsers of names and scripts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace common {

// ASCII letters compared without case; other bytes must be equal.
bool equals_ignoring_case(std::string_view a, std::string_view b);

// Decodes the UTF-8 character at text[at] into out; returns its length in bytes, or 0 when
// the bytes there are not well-formed UTF-8 (overlong forms and surrogates included).
std::size_t decode_utf8(std::string_view text, std::size_t at, char32_t& out);

void append_utf8(std::string& out, char32_t code);

}  // namespace common
