#include <algorithm>
#include <string>

#include "common/cp437.h"
#include "ui/screen_text.h"
#include "ui/windows.h"

namespace ui {

using common::operator""_cp;

// The message runs on through the following rows, as it would in video memory, so that a
// cursor near the right edge does not cut it; it stops at the end of the screen.
[[noreturn]] void fatal_toolkit_error(Toolkit& tk, std::string_view text, int code) {
  platform::TextScreen& screen = tk.machine.screen;
  // A redraw being composed off screen would hide the message: write on the visible screen.
  screen.restore_base();
  const std::string message =
      "Error en ejecución ("_cp + std::to_string(code) + "): " + std::string(text) + '\a';
  const int start_column = std::clamp(screen.cursor_column, 0, platform::TextScreen::columns - 1);
  const int start_row = std::clamp(screen.cursor_row, 0, platform::TextScreen::rows - 1);
  int cell = start_row * platform::TextScreen::columns + start_column;
  const int cell_count = platform::TextScreen::columns * platform::TextScreen::rows;
  for (char ch : message) {
    if (cell >= cell_count) break;
    screen.base()[cell * 2] = static_cast<std::uint8_t>(ch);
    ++cell;
  }
  screen.cursor_column = std::min(cell, cell_count - 1) % platform::TextScreen::columns;
  screen.cursor_row = std::min(cell, cell_count - 1) / platform::TextScreen::columns;
  beep(tk);
  if (tk.wait_on_fatal) read_key(tk);
  tk.machine.end_program(0);
}

}  // namespace ui
