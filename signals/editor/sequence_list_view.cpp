/*
 * Puts the sample list on the screen and keeps it in step with the cursor moves. Text and
 * highlight are separate: draw_list_row writes the contents of a row, and paint_list_cursor
 * colours the row for the bar. show_list_move redraws no more than the move calls for, from two
 * repainted rows to the whole page. It counts on the screen still showing the page and bar of the
 * cursor it is given as the starting point.
 */
#include "signals/editor/sequence_list_view.h"

#include <string>

#include "common/cp437.h"
#include "ui/numbers.h"
#include "ui/screen_text.h"
#include "ui/windows.h"

namespace signals {
namespace {

using namespace common::literals;

constexpr int index_width = 12;
constexpr int border_column = 14;
// Blanks of this width wipe an old sample, so it must grow if show_sample comes to write more.
// From column 16 the 37 cells end at column 52, inside the 53 cells of the bar.
constexpr int sample_cells = 37;  // what show_sample covers
constexpr int row_cells = 53;     // the width of the cursor bar
constexpr std::uint8_t border_attr = 15;
constexpr std::uint8_t plain_attr = 7;
constexpr int highlight_entry = 2;  // colour table: highlighted line of forms and lists

}  // namespace

void draw_list_row(ui::Toolkit& tk, tipo_secuencia& seq, std::int32_t top, int row) {
  const std::int64_t n = static_cast<std::int64_t>(top) + row - 1;
  if (n <= last_defined_index(seq)) {
    ui::write_right(tk, 1, row, ui::int_text(n), index_width);
    // The text starts at column 13 with a blank, which puts the border at column 14, the same as
    // border_column in the other branch.
    ui::write_at_attr(tk, index_width + 1, row, " │"_cp, border_attr);
    show_sample(tk, seq, static_cast<std::int32_t>(n), list_sample_column, row);
  } else {
    // The blanks are needed because the row may still hold the text of an earlier page.
    ui::write_at(tk, 1, row, std::string(index_width, ' '));
    ui::write_at_attr(tk, border_column, row, "│"_cp, border_attr);
    ui::write_at(tk, list_sample_column, row, std::string(sample_cells, ' '));
  }
}

void paint_list_cursor(ui::Toolkit& tk, int row, bool shown) {
  ui::paint_row(tk, 1, row, shown ? tk.colours[highlight_entry] : plain_attr, row_cells);
}

void draw_list_page(ui::Toolkit& tk, tipo_secuencia& seq, list_cursor cursor) {
  for (int row = 1; row <= list_rows; ++row) {
    // The plain colour goes on before the row is drawn: it removes an old bar, and the border then
    // gets its own attribute. The new bar comes last, over the finished rows.
    paint_list_cursor(tk, row, false);
    draw_list_row(tk, seq, cursor.top, row);
  }
  paint_list_cursor(tk, cursor.row, true);
}

void show_list_move(ui::Toolkit& tk, tipo_secuencia& seq, list_cursor from, const list_move& move) {
  const list_cursor to = move.cursor;
  switch (move.change) {
    case list_change::none:
      return;
    case list_change::cursor_moved:
      paint_list_cursor(tk, from.row, false);
      paint_list_cursor(tk, to.row, true);
      return;
    case list_change::scrolled_up:
    case list_change::scrolled_down: {
      // The rows carry their attributes along: the old bar leaves with its row.
      paint_list_cursor(tk, from.row, false);
      const bool up = move.change == list_change::scrolled_up;
      ui::scroll_window(tk, up ? 0 : 1);
      // Scrolling up frees the bottom row and scrolling down the top one. The row is drawn from
      // the new top: going from top 0 to 1, row 16 shows index 16.
      const int new_row = up ? list_rows : 1;
      draw_list_row(tk, seq, to.top, new_row);
      paint_list_cursor(tk, to.row, true);
      return;
    }
    case list_change::page:
      // The old cursor needs no separate clearing, as the page redraw takes the bar off each row.
      draw_list_page(tk, seq, to);
      return;
  }
}

}  // namespace signals
