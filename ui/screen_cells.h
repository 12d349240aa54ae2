// Cell access on the toolkit's video base (the visible screen or an off-screen copy).
// Coordinates are 1-based screen columns and rows. The put_ functions ignore cells off the
// screen, so nothing built on them can reach outside the 4000-byte buffer.
#pragma once

#include <cstdint>

#include "platform/text_screen.h"
#include "ui/toolkit.h"

namespace ui {

constexpr int screen_columns = platform::TextScreen::columns;
constexpr int screen_rows = platform::TextScreen::rows;

constexpr bool on_screen(int column, int row) {
  return column >= 1 && column <= screen_columns && row >= 1 && row <= screen_rows;
}

// Pre: on_screen(column, row).
inline std::uint8_t* cell_at(Toolkit& tk, int column, int row) {
  return tk.machine.screen.base() + platform::TextScreen::offset(column - 1, row - 1);
}

inline void put_char(Toolkit& tk, int column, int row, std::uint8_t ch) {
  if (on_screen(column, row)) cell_at(tk, column, row)[0] = ch;
}

inline void put_attr(Toolkit& tk, int column, int row, std::uint8_t attr) {
  if (on_screen(column, row)) cell_at(tk, column, row)[1] = attr;
}

inline void put_cell(Toolkit& tk, int column, int row, std::uint8_t ch, std::uint8_t attr) {
  if (!on_screen(column, row)) return;
  std::uint8_t* cell = cell_at(tk, column, row);
  cell[0] = ch;
  cell[1] = attr;
}

}  // namespace ui
