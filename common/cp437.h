// Code page 437, the character set of the screen and of every file. Screen texts are written
// in the source as UTF-8 and turned into code page 437 bytes with the _cp literal.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace common {

// The Unicode character that code page 437 byte b shows on a PC screen (0 shows as U+0000,
// the control range 1..31 and 127 as their graphic glyphs: 1 is ☺, 3 is ♥, 127 is ⌂).
char32_t cp437_to_unicode(std::uint8_t b);

// The code page 437 byte of a Unicode character, if it has one. All of ASCII, its controls
// (tab, line feed, ...) and DEL included, maps to itself, so plain ASCII text is unchanged;
// the screen glyphs (☺, ♥, ⌂, ...) map to their bytes as well, and a few other spellings of
// the same glyph (Greek β and μ, the ohm sign Ω) to the byte that draws it.
std::optional<std::uint8_t> unicode_to_cp437(char32_t c);

// UTF-8 to code page 437; a character without a code page 437 form becomes '?', and so does
// each malformed stretch (its longest valid-looking prefix, or one stray byte).
std::string utf8_to_cp437(std::string_view utf8);

// Code page 437 to UTF-8; byte 0 becomes a blank when nul_as_blank (the screen dumps).
std::string cp437_to_utf8(std::string_view cp437, bool nul_as_blank = false);

inline namespace literals {
// "Tamaño imposible"_cp is the code page 437 text of a UTF-8 literal.
inline std::string operator""_cp(const char* text, std::size_t size) {
  return utf8_to_cp437(std::string_view(text, size));
}
}  // namespace literals

}  // namespace common
