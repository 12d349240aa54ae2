/*
 * Works out where text may go in the current window, and fills or scrolls just that area, leaving
 * a frame's border cells untouched.
 */
#include <algorithm>

#include "ui/screen_cells.h"
#include "ui/screen_text.h"
#include "ui/windows.h"

namespace ui {

window_rect text_area(const Toolkit& tk) {
  if (!tk.framed) return tk.current;
  const window_rect& r = tk.current;
  return {static_cast<std::uint8_t>(r.x1 + 1), static_cast<std::uint8_t>(r.y1 + 1),
          static_cast<std::uint8_t>(r.x2 - 1), static_cast<std::uint8_t>(r.y2 - 1)};
}

void clear_window(Toolkit& tk, std::uint8_t ch, std::uint8_t attr) {
  const window_rect area = text_area(tk);
  for (int row = area.y1; row <= area.y2; ++row)
    for (int column = area.x1; column <= area.x2; ++column) put_cell(tk, column, row, ch, attr);
  go_to(tk, 1, 1);
}

void scroll_window(Toolkit& tk, int direction) {
  const window_rect area = text_area(tk);
  // A framed window two columns wide passes check_window yet has no text columns: x 5 to 6 gives
  // an area from 6 to 5.
  if (area.x1 > area.x2 || area.y1 > area.y2) return;
  const int row_bytes = (area.x2 - area.x1 + 1) * 2;
  const bool up = direction == 0;
  const int freed = up ? area.y2 : area.y1;
  const int step = up ? 1 : -1;
  // Copying runs towards the freed row, so each row is read before it is overwritten: scrolling
  // rows 1 to 3 up copies 2 to 1, then 3 to 2.
  for (int row = up ? area.y1 : area.y2; row != freed; row += step)
    std::copy_n(cell_at(tk, area.x1, row + step), row_bytes, cell_at(tk, area.x1, row));
  for (int column = area.x1; column <= area.x2; ++column) put_char(tk, column, freed, ' ');
}

}  // namespace ui
