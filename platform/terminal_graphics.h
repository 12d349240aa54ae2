// The graphics screen as Unicode braille text, for a terminal that cannot show pixels.
//
// Each cell stands for 2 x 4 dots; a dot is inked when any pixel it covers has a colour
// other than 0 (the background), so one-pixel plot lines survive the scaling down. The
// picture is scaled down (never up) to fit the cells given, keeping its aspect: braille
// dots are about square in a terminal cell.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/framebuffer.h"

namespace platform {

// The line under the picture: the terminal shows only a rough copy.
inline constexpr const char* full_picture_notice =
    "La ventana (--frontend=window) muestra la imagen completa";

struct braille_cell {
  char32_t glyph = U' ';    // a blank, or U+2801..U+28FF
  std::uint8_t colour = 0;  // PC colour 0..15 nearest to the cell's most frequent ink
  friend bool operator==(const braille_cell&, const braille_cell&) = default;
};

struct braille_picture {
  int columns = 0;
  int rows = 0;
  std::vector<braille_cell> cells;  // row-major, columns * rows

  const braille_cell& at(int column, int row) const {
    return cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                 static_cast<std::size_t>(column)];
  }
  // One row as UTF-8, every cell one column wide.
  std::string row_text(int row) const;
};

// Pre: none. At most max_columns x max_rows cells; an empty picture when the framebuffer
// or the room is empty.
braille_picture render_braille(const common::Framebuffer& framebuffer, int max_columns, int max_rows);

// A text of the graphics screen placed on the terminal's cells over the braille picture.
struct placed_text {
  int column = 0;
  int row = 0;
  std::string text;         // code page 437
  std::uint8_t colour = 0;  // PC colour 0..15, as the braille ink
  // The braille cells its pixels fall in (edges included), blanked under the text so that
  // no dots of its glyphs are left around it.
  int ink_left = 0, ink_top = 0, ink_right = 0, ink_bottom = 0;
  friend bool operator==(const placed_text&, const placed_text&) = default;
};

// Where the framebuffer's texts go when its braille picture starts at column left of a
// terminal row terminal_columns wide: on the cell row of their middle, from the column of
// their left edge. A text is wider in characters than in braille, so one that would run into
// the text before it on its row starts after that text, texts that would leave the right
// edge are moved left together, and what still does not fit is cut.
std::vector<placed_text> place_texts(const common::Framebuffer& framebuffer, const braille_picture& picture, int left,
                                     int terminal_columns);

// The PC colour 0..15 (CGA colours) nearest to 0xRRGGBB.
std::uint8_t nearest_pc_colour(std::uint32_t rgb);

}  // namespace platform
