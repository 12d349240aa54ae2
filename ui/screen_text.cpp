/*
 * Writes texts and attributes into screen cells by first clipping each request to a run on a
 * single row, then touching only that run. Window-relative calls are clipped to the text area, and
 * the screen calls to the screen alone. The window-relative writes go through the cursor:
 * write_at_position places it, write_from_cursor writes there and moves it on. Painting and
 * write_screen leave the cursor where it is.
 */
#include "ui/screen_text.h"

#include <algorithm>
#include <optional>

#include "ui/screen_cells.h"
#include "ui/windows.h"

namespace ui {
namespace {

// A run of cells on one screen row, 1-based; count 0 means nothing to touch.
struct cell_run {
  int column = 0, row = 0, count = 0;
};

bool inside(const window_rect& r, int column, int row) {
  return column >= r.x1 && column <= r.x2 && row >= r.y1 && row <= r.y2;
}

// Runs that start at a window-relative cell of the text area end at the area's right edge.
std::optional<cell_run> area_run(const Toolkit& tk, int column, int row, int count) {
  const window_rect area = text_area(tk);
  const int screen_column = area.x1 + column - 1;
  const int screen_row = area.y1 + row - 1;
  if (column < 1 || row < 1 || !inside(area, screen_column, screen_row)) return std::nullopt;
  // A start inside the area leaves room for at least one cell, so the upper bound is never below
  // 0: from screen column 75 in an area ending at 79, at most 5 cells. A negative count becomes an
  // empty run.
  return cell_run{screen_column, screen_row, std::clamp(count, 0, area.x2 - screen_column + 1)};
}

std::optional<cell_run> screen_run(int column, int row, int count) {
  if (!on_screen(column, row)) return std::nullopt;
  return cell_run{column, row, std::clamp(count, 0, screen_columns - column + 1)};
}

// From the cursor: clipped at the text area's right edge when the cursor is in the text
// area, at the screen's edge otherwise (the BIOS cursor may be anywhere).
std::optional<cell_run> cursor_run(const Toolkit& tk, int count) {
  // The stored cursor is 0-based, while runs and window rectangles count from 1.
  const int column = tk.machine.screen.cursor_column + 1;
  const int row = tk.machine.screen.cursor_row + 1;
  const window_rect area = text_area(tk);
  if (inside(area, column, row)) return cell_run{column, row, std::clamp(count, 0, area.x2 - column + 1)};
  return screen_run(column, row, count);
}

// Changes attributes only; the characters in the run stay.
void paint_run(Toolkit& tk, const cell_run& run, std::uint8_t attr) {
  for (int k = 0; k < run.count; ++k) put_attr(tk, run.column + k, run.row, attr);
}

// Pre: run.count is at most text.size(), which holds because callers clip a run made from the
// text's own length. Without attr the cells keep the colours they have.
void write_run(Toolkit& tk, const cell_run& run, std::string_view text, std::optional<std::uint8_t> attr) {
  for (int k = 0; k < run.count; ++k) {
    const auto ch = static_cast<std::uint8_t>(text[static_cast<std::size_t>(k)]);
    if (attr) put_cell(tk, run.column + k, run.row, ch, *attr);
    else put_char(tk, run.column + k, run.row, ch);
  }
}

// The cursor ends after the last character written.
void write_from_cursor(Toolkit& tk, std::string_view text, std::optional<std::uint8_t> attr) {
  const auto run = cursor_run(tk, static_cast<int>(text.size()));
  if (!run) return;
  write_run(tk, *run, text, attr);
  // Moves by the clipped count, not the text's length: a text cut at the right edge leaves the
  // cursor one column past that edge.
  tk.machine.screen.cursor_column += run->count;
}

void write_at_position(Toolkit& tk, int column, int row, std::string_view text,
                       std::optional<std::uint8_t> attr) {
  // The empty run serves only to test the position: a start outside the text area writes nothing
  // and leaves the cursor alone.
  if (!area_run(tk, column, row, 0)) return;
  // Has to come before the write, which takes its starting cell from the cursor.
  go_to(tk, column, row);
  write_from_cursor(tk, text, attr);
}

}  // namespace

void paint_row(Toolkit& tk, int column, int row, std::uint8_t attr, int count) {
  if (const auto run = area_run(tk, column, row, count)) paint_run(tk, *run, attr);
}

void paint_screen_row(Toolkit& tk, int column, int row, std::uint8_t attr, int count) {
  if (const auto run = screen_run(column, row, count)) paint_run(tk, *run, attr);
}

void paint_window(Toolkit& tk, std::uint8_t attr) {
  const window_rect area = text_area(tk);
  for (int row = area.y1; row <= area.y2; ++row)
    paint_run(tk, cell_run{area.x1, row, area.x2 - area.x1 + 1}, attr);
}

void write_at_cursor(Toolkit& tk, std::string_view text) { write_from_cursor(tk, text, std::nullopt); }

void write_at_cursor_attr(Toolkit& tk, std::string_view text, std::uint8_t attr) {
  write_from_cursor(tk, text, attr);
}

void write_at(Toolkit& tk, int column, int row, std::string_view text) {
  write_at_position(tk, column, row, text, std::nullopt);
}

void write_at_attr(Toolkit& tk, int column, int row, std::string_view text, std::uint8_t attr) {
  write_at_position(tk, column, row, text, attr);
}

void write_right(Toolkit& tk, int column, int row, std::string_view text, int width) {
  // A positive width right-aligns the text with blanks in front; a negative one puts the blanks
  // behind. The padding overwrites whatever was in those cells, and a text longer than the width
  // is not shortened to it.
  write_at(tk, column, row, pad_text(text, ' ', width));
}

void write_right_attr(Toolkit& tk, int column, int row, std::string_view text, int width,
                      std::uint8_t attr) {
  write_at_attr(tk, column, row, pad_text(text, ' ', width), attr);
}

// Takes screen coordinates and ignores the current window, so it can also write over a frame.
void write_screen(Toolkit& tk, int column, int row, std::string_view text) {
  if (const auto run = screen_run(column, row, static_cast<int>(text.size())))
    write_run(tk, *run, text, std::nullopt);
}

}  // namespace ui
