// Windows on the text screen: opening saves the cells under the window, closing puts them
// back, so windows stack to any depth. Coordinates are 1-based screen columns and rows.
#pragma once

#include <cstdint>
#include <string_view>

#include "ui/toolkit.h"

namespace ui {

// Fatal misuse of the toolkit: writes "Error en ejecución (code): text" and a bell at the
// cursor, waits for a key when wait_on_fatal, and ends the program with exit code 0.
[[noreturn]] void fatal_toolkit_error(Toolkit& tk, std::string_view text, int code);

void open_window(Toolkit& tk, int x1, int y1, int x2, int y2);
// The same without clearing: the old content stays visible inside.
void open_window_keep(Toolkit& tk, int x1, int y1, int x2, int y2);
void close_window(Toolkit& tk);
// Closes the top window and leaves what was drawn in it on the screen.
void drop_window(Toolkit& tk);

void draw_single_frame(Toolkit& tk, std::uint8_t attr);
void draw_double_frame(Toolkit& tk, std::uint8_t attr);
void draw_box(Toolkit& tk, int x1, int y1, int x2, int y2, std::uint8_t attr);
void set_title(Toolkit& tk, int offset, std::string_view text, std::uint8_t attr);
void set_footer(Toolkit& tk, int offset, std::string_view text, std::uint8_t attr);
void clear_window(Toolkit& tk, std::uint8_t ch, std::uint8_t attr);
// direction 0 moves the rows up, 1 down; the freed row's characters are blanked.
void scroll_window(Toolkit& tk, int direction);

// The text area of the current window (the inner rectangle when framed).
window_rect text_area(const Toolkit& tk);

}  // namespace ui
