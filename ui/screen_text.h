// Texts and colours written straight into the screen cells. Texts are code page 437; none
// wraps or scrolls. Window-relative positions count from 1 at the text area's top-left.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ui/toolkit.h"

namespace ui {

void paint_row(Toolkit& tk, int column, int row, std::uint8_t attr, int count);
void paint_screen_row(Toolkit& tk, int column, int row, std::uint8_t attr, int count);
void paint_window(Toolkit& tk, std::uint8_t attr);

void write_at_cursor(Toolkit& tk, std::string_view text);
void write_at_cursor_attr(Toolkit& tk, std::string_view text, std::uint8_t attr);
void write_at(Toolkit& tk, int column, int row, std::string_view text);
void write_at_attr(Toolkit& tk, int column, int row, std::string_view text, std::uint8_t attr);
void write_right(Toolkit& tk, int column, int row, std::string_view text, int width);
void write_right_attr(Toolkit& tk, int column, int row, std::string_view text, int width,
                      std::uint8_t attr);
void write_screen(Toolkit& tk, int column, int row, std::string_view text);

std::string replicate(std::uint8_t ch, int n);
std::string pad_text(std::string_view text, std::uint8_t ch, int width);
// Upper case with the accents folded: é -> E, ç -> Ç, á -> A, í -> I, ó -> O, ú -> U, ñ -> Ñ.
std::string fold_upper(std::string_view text);

// Cursor: window-relative position used by write_at_cursor, and the BIOS shape.
void go_to(Toolkit& tk, int column, int row);
int cursor_column(const Toolkit& tk);  // window-relative
int cursor_row(const Toolkit& tk);
void set_cursor_shape(Toolkit& tk, std::uint8_t start, std::uint8_t end);
void hide_cursor(Toolkit& tk);
void restore_cursor(Toolkit& tk);
// BIOS cursor position, 0-based screen coordinates.
void set_cursor_position(Toolkit& tk, int column, int row);

// Keyboard: read_key returns a plain key's character, or an extended key's scan code with
// tk.extended_key set. peek_key is the BIOS status: 0 or the waiting key's word.
std::uint8_t read_key(Toolkit& tk);
platform::key_word peek_key(Toolkit& tk);
// A waiting Escape is read and reported; other waiting keys stay where they are.
bool escape_pressed(Toolkit& tk);
void beep(Toolkit& tk);
bool is_colour_card(const Toolkit& tk);

}  // namespace ui
