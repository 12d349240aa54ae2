/*
 * Builds the file dialogs from the toolkit's windows: open a framed box, edit a line or read a key
 * in it, then close it. The openers raise next_window_framed before open_window and draw the frame
 * afterwards. Escape travels back through tk.line_escaped, read after each input.
 */
#include "ui/dialog_windows.h"

#include "ui/forms.h"
#include "ui/screen_text.h"
#include "ui/windows.h"

namespace ui {
namespace {

constexpr std::uint8_t frame_attr = 7, title_attr = 15;
constexpr int title_offset = 3;
constexpr int text_column = 2;

}  // namespace

// Closes from the top down and does nothing when the dialog has already closed its own windows.
window_scope::~window_scope() {
  while (tk_.window_depth > depth_) close_window(tk_);
}

void open_titled_window(Toolkit& tk, const window_box& box, std::string_view title) {
  tk.next_window_framed = true;
  open_window(tk, box.x1, box.y1, box.x2, box.y2);
  draw_single_frame(tk, frame_attr);
  set_title(tk, title_offset, title, title_attr);
}

void retitle_window(Toolkit& tk, std::string_view title) {
  clear_window(tk, ' ', tk.text_attr);
  draw_single_frame(tk, frame_attr);
  set_title(tk, title_offset, title, title_attr);
}

bool edit_window_text(Toolkit& tk, std::string& text, int width) {
  // The width must be zero or more, as it is cast to an unsigned size.
  if (static_cast<int>(text.size()) > width) text.resize(static_cast<std::size_t>(width));
  tk.input_width = width;
  go_to(tk, text_column, 1);
  input_text(tk, text);
  return !tk.line_escaped;
}

bool answered_yes(Toolkit& tk) {
  for (;;) {
    const std::uint8_t key = read_key(tk);
    // Extended keys go first because their codes overlap the letters: Delete is 83 on a PC
    // keyboard, the same as 'S'.
    if (tk.extended_key) continue;
    if (key == 'S' || key == 's') return true;
    if (key == 'N' || key == 'n') return false;
  }
}

void open_small_window(Toolkit& tk, const window_box& box) {
  constexpr std::size_t frame_entry = 7;
  constexpr std::uint8_t inside_attr = 7;
  tk.next_window_framed = true;
  open_window(tk, box.x1, box.y1, box.x2, box.y2);
  draw_single_frame(tk, tk.colours[frame_entry]);
  paint_window(tk, inside_attr);
}

// Since Escape gives 0, a caller can tell it from an answer only when low is above 0.
int ask_count(Toolkit& tk, const window_box& box, std::string_view prompt, int low, int high) {
  constexpr int count_width = 3;
  open_small_window(tk, box);
  auto count = static_cast<std::int16_t>(low);
  for (;;) {
    write_at(tk, 1, 1, prompt);
    go_to(tk, static_cast<int>(prompt.size()) + 1, 1);
    tk.input_width = count_width;
    input_integer(tk, count);
    if (tk.line_escaped || (count >= low && count <= high)) break;
  }
  const bool escaped = tk.line_escaped;
  hide_cursor(tk);
  close_window(tk);
  return escaped ? 0 : count;
}

}  // namespace ui
