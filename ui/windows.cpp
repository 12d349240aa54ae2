/*
 * Keeps a stack of overlapping windows in the toolkit state. Opening checks the rectangle, pushes
 * the outer window's state with the cells about to be covered, then makes the new window current.
 * Closing reverses this for the top entry, with or without putting the cells back, so windows must
 * close in the reverse of their opening order.
 */
#include "ui/windows.h"

#include <algorithm>
#include <vector>

#include "common/cp437.h"
#include "ui/screen_cells.h"
#include "ui/screen_text.h"

namespace ui {
namespace {

using common::operator""_cp;

// Pre: r lies on the screen.
std::vector<std::uint8_t> save_cells(Toolkit& tk, const window_rect& r) {
  // A cell takes two bytes, so columns 10 to 19 need 20 bytes a row.
  const int row_bytes = (r.x2 - r.x1 + 1) * 2;
  std::vector<std::uint8_t> cells(static_cast<std::size_t>(row_bytes * (r.y2 - r.y1 + 1)));
  auto out = cells.begin();
  for (int row = r.y1; row <= r.y2; ++row, out += row_bytes)
    std::copy_n(cell_at(tk, r.x1, row), row_bytes, out);
  return cells;
}

// Pre: cells came from save_cells on the same rectangle.
void restore_cells(Toolkit& tk, const window_rect& r, const std::vector<std::uint8_t>& cells) {
  const int row_bytes = (r.x2 - r.x1 + 1) * 2;
  auto in = cells.begin();
  for (int row = r.y1; row <= r.y2; ++row, in += row_bytes)
    std::copy_n(in, row_bytes, cell_at(tk, r.x1, row));
}

// The sizes are tested as signed numbers: an inverted span is refused with the size code
// instead of wrapping round to a huge unsigned size that would run off the screen.
void check_window(Toolkit& tk, int x1, int y1, int x2, int y2) {
  const bool frame = tk.next_window_framed;
  const int width = x2 - x1 + 1;
  const int height = y2 - y1 + 1;
  // A frame uses two columns and two rows, so the framed minimum leaves one text row but possibly
  // no text column.
  if (width < (frame ? 2 : 1)) fatal_toolkit_error(tk, "Tamaño horizontal imposible"_cp, 50);
  if (height < (frame ? 3 : 1)) fatal_toolkit_error(tk, "Tamaño vertical imposible"_cp, 51);
  if (x1 < 1 || x2 > screen_columns) fatal_toolkit_error(tk, "Coordenada ~x~ fuera de pantalla"_cp, 52);
  if (y1 < 1 || y2 > screen_rows) fatal_toolkit_error(tk, "Coordenada ~y~ fuera de pantalla"_cp, 53);
}

void push_window(Toolkit& tk, int x1, int y1, int x2, int y2, bool clear) {
  // Must precede the narrowing below, which would turn a column of 257 into 1.
  check_window(tk, x1, y1, x2, y2);
  const window_rect rect{static_cast<std::uint8_t>(x1), static_cast<std::uint8_t>(y1),
                         static_cast<std::uint8_t>(x2), static_cast<std::uint8_t>(y2)};
  // The entry pairs the outer window's rectangle, frame flag and cursor with the cells under the
  // new one, so it is built before any of them change.
  tk.stack.push_back(saved_window{cursor_column(tk), cursor_row(tk), tk.framed, tk.current,
                                  save_cells(tk, rect)});
  tk.framed = tk.next_window_framed;
  tk.current = rect;
  // clear_window works on tk.current and tk.framed, so both must already describe the new window.
  if (clear) clear_window(tk, 0, tk.text_attr);
  // The frame request covers one window only; the next open is unframed unless it is set again.
  tk.next_window_framed = false;
  ++tk.window_depth;
}

void pop_window(Toolkit& tk, bool restore_screen) {
  if (tk.window_depth <= 0 || tk.stack.empty())
    fatal_toolkit_error(tk, "No hay ventanas que cerrar"_cp, 54);
  const saved_window& below = tk.stack.back();
  // tk.current is still the closing window here, the rectangle its cells were saved from.
  if (restore_screen) restore_cells(tk, tk.current, below.cells);
  tk.current = below.rect;
  tk.framed = below.framed;
  go_to(tk, below.cursor_column, below.cursor_row);
  // below refers into the stack, so the entry is removed only after its last use.
  tk.stack.pop_back();
  --tk.window_depth;
}

}  // namespace

void open_window(Toolkit& tk, int x1, int y1, int x2, int y2) { push_window(tk, x1, y1, x2, y2, true); }

void open_window_keep(Toolkit& tk, int x1, int y1, int x2, int y2) {
  push_window(tk, x1, y1, x2, y2, false);
}

void close_window(Toolkit& tk) { pop_window(tk, true); }

void drop_window(Toolkit& tk) { pop_window(tk, false); }

}  // namespace ui
