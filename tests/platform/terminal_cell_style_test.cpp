/*
 * Checks, from one table, how a PC text attribute byte becomes a terminal cell style. The same
 * byte gives different styles depending on the colour depth and on whether the video mode is
 * monochrome, so each case names all three inputs. Styles are compared whole, and the two helpers
 * build the expected ones, either with colours or with renditions only.
 */
#include "platform/terminal_cell_style.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

// Terminal colour numbers (curses order).
constexpr std::uint8_t black = 0, red = 1, green = 2, yellow = 3, blue = 4, magenta = 5,
                       cyan = 6, white = 7;

// Underline, reverse and invisible keep their defaults, so a coloured case also expects that none
// of them was switched on.
cell_style coloured(std::uint8_t fg, std::uint8_t bg, bool bold = false) {
  cell_style s;
  s.coloured = true;
  s.foreground = fg;
  s.background = bg;
  s.bold = bold;
  return s;
}
cell_style rendition(bool bold, bool underline, bool reverse, bool invisible = false) {
  cell_style s;
  s.bold = bold;
  s.underline = underline;
  s.reverse = reverse;
  s.invisible = invisible;
  return s;
}

struct style_case {
  std::uint8_t attribute;
  colour_depth depth;
  bool monochrome;
  cell_style expected;
};

TEST(TerminalCellStyle, MapsAttributesToColoursAndRenditions) {
  using enum colour_depth;
  // The low three bits are the foreground, bit 3 its brightness, bits 4 to 6 the background and
  // bit 7 blink. PC and terminal numbering swap red and blue: 0x4E is PC colour 6, bright, on 4,
  // which becomes 3 + 8 = 11 on 1. Without colours, equal foreground and background, as in 0x11,
  // means invisible, and a white background becomes reverse.
  const std::vector<style_case> cases = {
      // The PC colour order against the terminal's.
      {0x07, sixteen, false, coloured(white, black)},
      {0x01, sixteen, false, coloured(blue, black)},
      {0x02, sixteen, false, coloured(green, black)},
      {0x03, sixteen, false, coloured(cyan, black)},
      {0x04, sixteen, false, coloured(red, black)},
      {0x05, sixteen, false, coloured(magenta, black)},
      {0x06, sixteen, false, coloured(yellow, black)},
      {0x17, sixteen, false, coloured(white, blue)},
      {0x71, sixteen, false, coloured(blue, white)},
      {0x4E, sixteen, false, coloured(yellow + 8, red)},
      {0x60, sixteen, false, coloured(black, yellow)},
      // Bright foregrounds: colours 8..15, or bold with eight colours.
      {0x1F, sixteen, false, coloured(white + 8, blue)},
      {0x1A, sixteen, false, coloured(green + 8, blue)},
      {0x08, sixteen, false, coloured(black + 8, black)},
      {0x1A, eight, false, coloured(green, blue, true)},
      {0x1F, eight, false, coloured(white, blue, true)},
      {0x17, eight, false, coloured(white, blue)},
      // Blink is ignored.
      {0x97, sixteen, false, coloured(white, blue)},
      {0xF1, eight, false, coloured(blue, white)},
      // Video mode 7: the attributes of a monochrome card.
      {0x07, sixteen, true, rendition(false, false, false)},
      {0x0F, sixteen, true, rendition(true, false, false)},
      {0x70, sixteen, true, rendition(false, false, true)},
      {0x78, eight, true, rendition(true, false, true)},
      {0x01, sixteen, true, rendition(false, true, false)},
      {0x09, none, true, rendition(true, true, false)},
      {0x00, sixteen, true, rendition(false, false, false, true)},
      {0x08, sixteen, true, rendition(false, false, false, true)},
      {0x87, sixteen, true, rendition(false, false, false)},
      // No colours in a colour mode: brightness and the light selection bars survive.
      {0x17, none, false, rendition(false, false, false)},
      {0x1F, none, false, rendition(true, false, false)},
      {0x71, none, false, rendition(false, false, true)},
      {0x70, none, false, rendition(false, false, true)},
      {0x00, none, false, rendition(false, false, false, true)},
      {0x11, none, false, rendition(false, false, false, true)},
  };
  for (const style_case& c : cases) {
    const cell_style got = style_for_attribute(c.attribute, c.depth, c.monochrome);
    // The casts to int are needed because a std::uint8_t would be streamed as a character.
    // std::hex stays in force until std::dec, so the colours are printed in decimal.
    EXPECT_EQ(got, c.expected) << "attribute " << std::hex << int(c.attribute) << " depth "
                               << int(c.depth) << " monochrome " << c.monochrome << ": fg "
                               << std::dec << int(got.foreground) << " bg "
                               << int(got.background) << " bold " << got.bold;
  }
}

}  // namespace
}  // namespace platform
