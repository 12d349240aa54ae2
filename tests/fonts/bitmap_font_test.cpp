#include "fonts/bitmap_font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>

#include "common/cp437.h"

namespace {

struct BitmapFont {
  const char* name;
  const std::uint8_t* (*glyph)(std::uint8_t);
  int rows;
};

const BitmapFont bitmap_fonts[] = {
    {"8x16", fonts::glyph_8x16, 16},
    {"8x14", fonts::glyph_8x14, 14},
};

int lit_pixels(const BitmapFont& font, std::uint8_t ch) {
  int lit = 0;
  const std::uint8_t* rows = font.glyph(ch);
  for (int r = 0; r < font.rows; ++r) lit += std::popcount(rows[r]);
  return lit;
}

std::uint8_t byte_of(const char* utf8) { return static_cast<std::uint8_t>(common::utf8_to_cp437(utf8)[0]); }

// Every byte that shows a visible character on a PC screen must have pixels: a glyph missing
// from the converted font would show as a hole in the screen.
TEST(BitmapFont, EveryVisibleCharacterHasPixelsAndTheBlanksHaveNone) {
  for (const BitmapFont& font : bitmap_fonts) {
    for (int b = 0; b < 256; ++b) {
      const auto ch = static_cast<std::uint8_t>(b);
      const bool blank = b == 0x00 || b == 0x20 || b == 0xFF;
      if (blank) {
        EXPECT_EQ(lit_pixels(font, ch), 0) << font.name << " byte " << b;
      } else {
        EXPECT_GT(lit_pixels(font, ch), 0) << font.name << " byte " << b;
      }
    }
  }
}

// Row patterns fixed by the shape alone, whatever font they come from.
TEST(BitmapFont, BlockAndLineCharactersFillTheirPartOfTheCell) {
  for (const BitmapFont& font : bitmap_fonts) {
    const std::uint8_t* full = font.glyph(0xDB);      // █
    const std::uint8_t* left = font.glyph(0xDD);      // ▌
    const std::uint8_t* right = font.glyph(0xDE);     // ▐
    const std::uint8_t* vertical = font.glyph(0xB3);  // │
    for (int r = 0; r < font.rows; ++r) {
      EXPECT_EQ(full[r], 0xFF) << font.name << " row " << r;
      EXPECT_EQ(left[r], 0xF0) << font.name << " row " << r;
      EXPECT_EQ(right[r], 0x0F) << font.name << " row " << r;
      EXPECT_EQ(vertical[r], vertical[0]) << font.name << " row " << r;  // unbroken from top to bottom
    }
    EXPECT_NE(vertical[0], 0) << font.name;

    // ─ and ═ run across all 8 columns, so frames join from cell to cell.
    for (const std::uint8_t ch : {std::uint8_t{0xC4}, std::uint8_t{0xCD}}) {
      int full_rows = 0;
      int other_lit_rows = 0;
      for (int r = 0; r < font.rows; ++r) {
        if (font.glyph(ch)[r] == 0xFF) ++full_rows;
        else if (font.glyph(ch)[r] != 0) ++other_lit_rows;
      }
      EXPECT_EQ(full_rows, ch == 0xC4 ? 1 : 2) << font.name << " byte " << int{ch};
      EXPECT_EQ(other_lit_rows, 0) << font.name << " byte " << int{ch};
    }

    // ▀ is solid from the top and ▄ solid to the bottom, without overlapping (the fonts leave at
    // most one row between them).
    const std::uint8_t* upper = font.glyph(0xDF);
    const std::uint8_t* lower = font.glyph(0xDC);
    int upper_rows = 0;
    int lower_rows = 0;
    while (upper_rows < font.rows && upper[upper_rows] == 0xFF) ++upper_rows;
    while (lower_rows < font.rows && lower[font.rows - 1 - lower_rows] == 0xFF) ++lower_rows;
    for (int r = upper_rows; r < font.rows; ++r) EXPECT_EQ(upper[r], 0) << font.name << " row " << r;
    for (int r = 0; r < font.rows - lower_rows; ++r) EXPECT_EQ(lower[r], 0) << font.name << " row " << r;
    EXPECT_LE(upper_rows + lower_rows, font.rows) << font.name;
    EXPECT_GE(upper_rows + lower_rows, font.rows - 1) << font.name;
    EXPECT_GE(upper_rows, font.rows / 2 - 1) << font.name;
    EXPECT_GE(lower_rows, font.rows / 2 - 1) << font.name;
  }
}

// Glyphs are placed by code point, not by the font's own order: characters that look alike
// but sit at different bytes must still differ, and each lands where the code page puts it.
TEST(BitmapFont, GlyphsArePlacedByTheCodePage) {
  struct Pair {
    const char* first;
    const char* second;
  };
  const Pair different[] = {
      {"A", "B"}, {"n", "ñ"}, {"N", "Ñ"}, {"e", "é"}, {"?", "¿"}, {"!", "¡"},
      {"u", "ü"}, {"─", "═"}, {"░", "▒"}, {"▒", "▓"}, {"α", "a"}, {"►", "◄"},
  };
  for (const BitmapFont& font : bitmap_fonts) {
    for (const Pair& pair : different) {
      const std::uint8_t* a = font.glyph(byte_of(pair.first));
      const std::uint8_t* b = font.glyph(byte_of(pair.second));
      EXPECT_NE(std::string(a, a + font.rows), std::string(b, b + font.rows))
          << font.name << ' ' << pair.first << ' ' << pair.second;
    }
    // ▒ is half ink: the medium shade must look medium.
    EXPECT_EQ(lit_pixels(font, 0xB1), 4 * font.rows) << font.name;
    EXPECT_LT(lit_pixels(font, 0xB0), lit_pixels(font, 0xB1)) << font.name;
    EXPECT_LT(lit_pixels(font, 0xB1), lit_pixels(font, 0xB2)) << font.name;
  }
}

// A font read with its bits the wrong way round would put the bar of ├ on the right.
TEST(BitmapFont, LeftmostPixelIsTheTopBit) {
  for (const BitmapFont& font : bitmap_fonts) {
    const std::uint8_t* tee = font.glyph(0xC3);  // ├
    const int bar_column = std::countl_zero(font.glyph(0xB3)[0]);  // │
    int tee_right = 0;
    for (int r = 0; r < font.rows; ++r) {
      if (tee[r] == 0) continue;
      EXPECT_EQ(std::countl_zero(tee[r]), bar_column) << font.name << " row " << r;
      tee_right = std::max(tee_right, 8 - std::countr_zero(tee[r]));
    }
    EXPECT_EQ(tee_right, 8) << font.name;  // the arm reaches the right edge
  }
}

}  // namespace
