// Small text helpers shared by the parsers of names and scripts.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace common {

// ASCII letters compared without case; other bytes must be equal.
bool equals_ignoring_case(std::string_view a, std::string_view b);

// Decodes one UTF-8 character at text[pos] (pos < size) and advances pos. A malformed
// sequence (overlong forms, surrogates and code points beyond U+10FFFF included) yields
// nothing and advances over its longest well-formed prefix, at least one byte, so each such
// stretch is reported once and decoding resumes at the first byte that broke it.
std::optional<char32_t> decode_utf8(std::string_view text, std::size_t& pos);

void append_utf8(std::string& out, char32_t code);

// Every "*" of pattern stands for any run of characters; other characters must be equal.
// Linear enough for file names: one back-track point.
bool glob_matches(std::string_view pattern, std::string_view text);

}  // namespace common
