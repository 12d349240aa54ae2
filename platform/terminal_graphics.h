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

// The PC colour 0..15 (CGA colours) nearest to 0xRRGGBB.
std::uint8_t nearest_pc_colour(std::uint32_t rgb);

}  // namespace platform
