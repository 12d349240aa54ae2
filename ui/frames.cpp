#include "common/cp437.h"
#include "ui/screen_cells.h"
#include "ui/windows.h"

namespace ui {
namespace {

using common::operator""_cp;

struct frame_glyphs {
  std::uint8_t top_left, top_right, bottom_left, bottom_right, horizontal, vertical;
};
constexpr frame_glyphs single_line{218, 191, 192, 217, 196, 179};  // ┌ ┐ └ ┘ ─ │
constexpr frame_glyphs double_line{201, 187, 200, 188, 205, 186};  // ╔ ╗ ╚ ╝ ═ ║

// A rectangle two columns wide gets its corners only; cells off the screen are skipped.
void draw_frame(Toolkit& tk, int x1, int y1, int x2, int y2, const frame_glyphs& g, std::uint8_t attr) {
  for (int column = x1 + 1; column < x2; ++column) {
    put_cell(tk, column, y1, g.horizontal, attr);
    put_cell(tk, column, y2, g.horizontal, attr);
  }
  for (int row = y1 + 1; row < y2; ++row) {
    put_cell(tk, x1, row, g.vertical, attr);
    put_cell(tk, x2, row, g.vertical, attr);
  }
  put_cell(tk, x1, y1, g.top_left, attr);
  put_cell(tk, x2, y1, g.top_right, attr);
  put_cell(tk, x1, y2, g.bottom_left, attr);
  put_cell(tk, x2, y2, g.bottom_right, attr);
}

struct frame_label_errors {
  int no_window, not_framed, too_long;
  const char* too_long_text;
};
constexpr frame_label_errors title_errors{55, 56, 57, "Titulo demasiado largo"};
constexpr frame_label_errors footer_errors{58, 59, 60, "Final demasiado largo"};

// Character k (from 1) goes to column x1 + offset + k - 2 of the frame row. The length rule
// lets a text reach one cell past the right corner; cells outside the window are dropped,
// since close_window would not put them back.
void label_frame(Toolkit& tk, int row, int offset, std::string_view text, std::uint8_t attr,
                 const frame_label_errors& errors) {
  const window_rect& r = tk.current;
  if (tk.window_depth <= 0) fatal_toolkit_error(tk, "No hay ventanas abiertas"_cp, errors.no_window);
  if (tk.framed && offset + static_cast<int>(text.size()) > r.x2 - r.x1 + 3)
    fatal_toolkit_error(tk, errors.too_long_text, errors.too_long);
  if (!tk.framed) fatal_toolkit_error(tk, "Ventana no protegida"_cp, errors.not_framed);
  int column = r.x1 + offset - 1;
  for (char ch : text) {
    if (column >= r.x1 && column <= r.x2) put_cell(tk, column, row, static_cast<std::uint8_t>(ch), attr);
    ++column;
  }
}

}  // namespace

void draw_single_frame(Toolkit& tk, std::uint8_t attr) {
  const window_rect& r = tk.current;
  draw_frame(tk, r.x1, r.y1, r.x2, r.y2, single_line, attr);
}

void draw_double_frame(Toolkit& tk, std::uint8_t attr) {
  const window_rect& r = tk.current;
  draw_frame(tk, r.x1, r.y1, r.x2, r.y2, double_line, attr);
}

void draw_box(Toolkit& tk, int x1, int y1, int x2, int y2, std::uint8_t attr) {
  draw_frame(tk, x1, y1, x2, y2, single_line, attr);
}

void set_title(Toolkit& tk, int offset, std::string_view text, std::uint8_t attr) {
  label_frame(tk, tk.current.y1, offset, text, attr, title_errors);
}

void set_footer(Toolkit& tk, int offset, std::string_view text, std::uint8_t attr) {
  label_frame(tk, tk.current.y2, offset, text, attr, footer_errors);
}

}  // namespace ui
