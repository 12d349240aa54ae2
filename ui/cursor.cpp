#include "ui/screen_text.h"
#include "ui/windows.h"

namespace ui {

// The toolkit's cursor is the BIOS cursor; window-relative positions are measured from the
// top-left cell of the current text area, which counts as (1, 1).

void go_to(Toolkit& tk, int column, int row) {
  const window_rect area = text_area(tk);
  set_cursor_position(tk, area.x1 + column - 2, area.y1 + row - 2);
}

int cursor_column(const Toolkit& tk) { return tk.machine.screen.cursor_column - text_area(tk).x1 + 2; }

int cursor_row(const Toolkit& tk) { return tk.machine.screen.cursor_row - text_area(tk).y1 + 2; }

void set_cursor_position(Toolkit& tk, int column, int row) {
  tk.machine.screen.cursor_column = column;
  tk.machine.screen.cursor_row = row;
}

void set_cursor_shape(Toolkit& tk, std::uint8_t start, std::uint8_t end) {
  tk.machine.screen.cursor_start = start;
  tk.machine.screen.cursor_end = end;
}

void hide_cursor(Toolkit& tk) {
  tk.saved_cursor_start = tk.machine.screen.cursor_start;
  tk.saved_cursor_end = tk.machine.screen.cursor_end;
  tk.machine.screen.cursor_start = 56;  // bit 5 set: the BIOS shows no cursor
}

void restore_cursor(Toolkit& tk) { set_cursor_shape(tk, tk.saved_cursor_start, tk.saved_cursor_end); }

}  // namespace ui
