/*
 * Checks the conversions between code page 437 bytes, Unicode code points and UTF-8 text, first on
 * single lookups and then on whole strings and the _cp literal. The two directions are not mirror
 * images: a byte leads to one glyph, while several code points may lead to the same byte, so each
 * direction needs its own checks.
 */
#include "common/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using common::cp437_to_unicode;
using common::cp437_to_utf8;
using common::unicode_to_cp437;
using common::utf8_to_cp437;
using namespace common::literals;

// Holds the byte values 0 to 255 in order. The NUL at index 0 is data, so the text has to travel
// as a std::string with its length.
std::string all_bytes() {
  std::string s;
  for (int b = 0; b < 256; ++b) s.push_back(static_cast<char>(b));
  return s;
}

TEST(Cp437, WholeTableRoundTripsThroughUtf8) {
  const std::string bytes = all_bytes();
  EXPECT_EQ(utf8_to_cp437(cp437_to_utf8(bytes)), bytes);
}

// Every byte shows a different character, and that character leads back to the byte.
TEST(Cp437, GlyphsAreDistinctAndMapBack) {
  std::set<char32_t> seen;
  for (int b = 0; b < 256; ++b) {
    const char32_t c = cp437_to_unicode(static_cast<std::uint8_t>(b));
    // insert gives false in second when an earlier byte already produced this character.
    EXPECT_TRUE(seen.insert(c).second) << "byte " << b;
    EXPECT_EQ(unicode_to_cp437(c), std::optional<std::uint8_t>(static_cast<std::uint8_t>(b)))
        << "byte " << b;
  }
}

TEST(Cp437, KnownCharacters) {
  struct row {
    std::uint8_t byte;
    char32_t code_point;
  };
  const row rows[] = {
      {0x00, U'\0'}, {0x01, U'☺'}, {0x02, U'☻'}, {0x03, U'♥'}, {0x07, U'•'}, {0x0A, U'◙'},
      {0x10, U'►'},  {0x13, U'‼'}, {0x14, U'¶'}, {0x15, U'§'}, {0x1A, U'→'}, {0x1F, U'▼'},
      {0x20, U' '},  {0x41, U'A'}, {0x7E, U'~'}, {0x7F, U'⌂'}, {0x80, U'Ç'}, {0x82, U'é'},
      {0x9E, U'₧'},  {0xA0, U'á'}, {0xA1, U'í'}, {0xA2, U'ó'}, {0xA3, U'ú'}, {0xA4, U'ñ'},
      {0xA5, U'Ñ'},  {0xA8, U'¿'}, {0xAB, U'½'}, {0xB0, U'░'}, {0xB3, U'│'}, {0xBA, U'║'},
      {0xC4, U'─'},  {0xC9, U'╔'}, {0xCD, U'═'}, {0xDB, U'█'}, {0xE0, U'α'}, {0xE1, U'ß'},
      {0xE3, U'π'},  {0xE7, U'τ'}, {0xE9, U'Θ'}, {0xEA, U'Ω'}, {0xED, U'φ'}, {0xF1, U'±'},
      {0xF2, U'≥'},  {0xF3, U'≤'}, {0xF9, U'∙'}, {0xFA, U'·'}, {0xFB, U'√'}, {0xFC, U'ⁿ'},
      {0xFD, U'²'},  {0xFE, U'■'}, {0xFF, U'\u00A0'},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(cp437_to_unicode(r.byte), r.code_point) << "byte " << int{r.byte};
    EXPECT_EQ(unicode_to_cp437(r.code_point), std::optional<std::uint8_t>(r.byte))
        << "byte " << int{r.byte};
  }
}

TEST(Cp437, AsciiControlsAndDelStandForThemselves) {
  // Byte 0x0A reads as ◙, yet both ◙ and U+000A lead back to it; this is what lets tabs and line
  // ends pass through the string conversion below.
  for (char32_t c = 0; c < 0x80; ++c) {
    EXPECT_EQ(unicode_to_cp437(c), std::optional<std::uint8_t>(static_cast<std::uint8_t>(c)));
  }
  EXPECT_EQ(utf8_to_cp437("a\tb\r\n\x1b"), "a\tb\r\n\x1b");
}

TEST(Cp437, OtherSpellingsOfAGlyphFindItsByte) {
  EXPECT_EQ(unicode_to_cp437(U'β'), std::optional<std::uint8_t>(0xE1));
  EXPECT_EQ(unicode_to_cp437(U'μ'), std::optional<std::uint8_t>(0xE6));
  EXPECT_EQ(unicode_to_cp437(U'\u2126'), std::optional<std::uint8_t>(0xEA));  // ohm sign
  EXPECT_EQ(cp437_to_unicode(0xE1), U'ß');  // the table itself is unchanged
}

TEST(Cp437, CharactersWithoutAByteBecomeQuestionMarks) {
  EXPECT_EQ(unicode_to_cp437(U'€'), std::nullopt);
  EXPECT_EQ(unicode_to_cp437(U'\u2212'), std::nullopt);  // minus sign
  // A single lookup reports a missing character as nullopt, while the string conversion writes a ?
  // and carries on.
  EXPECT_EQ(utf8_to_cp437("5 €"), "5 ?");
  EXPECT_EQ(utf8_to_cp437("\xF0\x9F\x98\x80!"), "?!");  // one four-byte character, one mark
}

TEST(Cp437, ScreenTextsThroughTheLiteral) {
  EXPECT_EQ("Tamaño imposible"_cp, "Tama\xA4o imposible");
  // The literals are split because a hex escape takes in every hex digit that follows: \xA2
  // directly before the d would read as \xA2d.
  EXPECT_EQ("Módulo │H(exp(jw))│"_cp, "M\xA2" "dulo \xB3H(exp(jw))\xB3");
  EXPECT_EQ("Fase Θ=τ·2π (-½≤τ≤½)"_cp, "Fase \xE9=\xE7\xFA" "2\xE3 (-\xAB\xF3\xE7\xF3\xAB)");
  EXPECT_EQ("¿Seguir (s/N)?"_cp, "\xA8Seguir (s/N)?");
  EXPECT_EQ("╔═╗"_cp, "\xC9\xCD\xBB");
  EXPECT_EQ(""_cp, "");
}

TEST(Cp437, MalformedUtf8BecomesOneMarkPerBrokenStretch) {
  struct row {
    const char* utf8;
    const char* cp437;
  };
  // The number of marks depends on how far the bytes could still form a character. E2 94 is a
  // valid start, so the pair gives one mark; 80 may not follow E0, so E0 and the two bytes after
  // it give one mark each.
  const row rows[] = {
      {"\x80", "?"},                     // stray continuation byte
      {"a\xC3", "a?"},                   // cut short at the end
      {"\xE2\x94" "A", "?A"},            // cut short before a plain character
      {"\xC3\xC3\xB1", "?\xA4"},         // a new lead byte ends the broken one
      {"\xC0\xAF", "??"},                // overlong two-byte form
      {"\xC1\xBF", "??"},
      {"\xE0\x80\x80", "???"},           // overlong three-byte form
      {"\xF0\x80\x80\x80", "????"},      // overlong four-byte form
      {"\xED\xA0\x80", "???"},           // surrogate
      {"\xF4\x90\x80\x80", "????"},      // beyond U+10FFFF
      {"\xF5\x80", "??"},                // lead bytes that never occur
      {"\xFF", "?"},
      {"\xC3\xB1\xC3", "\xA4?"},
  };
  for (const auto& r : rows) EXPECT_EQ(utf8_to_cp437(r.utf8), r.cp437) << r.cp437;
}

TEST(Cp437, ToUtf8KeepsOrBlanksTheNul) {
  // The explicit lengths keep the leading NUL, at which a plain literal would end. ñ takes two
  // bytes in UTF-8, so three bytes become four.
  const std::string with_nul("\0A\xA4", 3);
  EXPECT_EQ(cp437_to_utf8(with_nul), std::string("\0Añ", 4));
  EXPECT_EQ(cp437_to_utf8(with_nul, true), " Añ");
  EXPECT_EQ(cp437_to_utf8("\x01\x7F\xFF"), "☺⌂\u00A0");
}

}  // namespace
