/*
 * Draws the framed dialog windows and reads a line of text or a yes or no in the top one. A window
 * has to be open before the retitling or editing calls.
 */
#include "systems/system_dialog_windows.h"

#include "ui/forms.h"
#include "ui/screen_text.h"
#include "ui/windows.h"

namespace systems {
namespace {

constexpr std::uint8_t frame_attr = 7, title_attr = 15;
constexpr int title_offset = 3;
constexpr int text_column = 2;

}  // namespace

// Windows already closed by hand are not closed twice, since the depth is tested each time.
window_scope::~window_scope() {
  while (tk_.window_depth > depth_) ui::close_window(tk_);
}

void open_dialog_window(ui::Toolkit& tk, const dialog_box& box, std::string_view title) {
  tk.next_window_framed = true;
  ui::open_window(tk, box.x1, box.y1, box.x2, box.y2);
  ui::draw_single_frame(tk, frame_attr);
  ui::set_title(tk, title_offset, title, title_attr);
}

void retitle_dialog(ui::Toolkit& tk, std::string_view title) {
  ui::clear_window(tk, ' ', tk.text_attr);
  ui::draw_single_frame(tk, frame_attr);
  ui::set_title(tk, title_offset, title, title_attr);
}

bool edit_dialog_text(ui::Toolkit& tk, std::string& text, int width) {
  if (static_cast<int>(text.size()) > width) text.resize(static_cast<std::size_t>(width));
  tk.input_width = width;
  ui::go_to(tk, text_column, 1);
  ui::input_text(tk, text);
  return !tk.line_escaped;
}

bool answered_yes(ui::Toolkit& tk) {
  for (;;) {
    const std::uint8_t key = ui::read_key(tk);
    // Delete's scan code is 83, the code of 'S', so unfiltered it would count as yes.
    if (tk.extended_key) continue;
    if (key == 'S' || key == 's') return true;
    if (key == 'N' || key == 'n') return false;
  }
}

}  // namespace systems
