#include "ui/pop_up.h"

#include <algorithm>

#include "platform/bios_keys.h"
#include "ui/screen_text.h"
#include "ui/windows.h"

namespace ui {
namespace {

constexpr std::uint8_t enter_key = 13, escape_key = 27;

// Opens the framed box, or takes over the top window when it is this very box, so that a
// list shown again at the same place does not stack a second window. The inside is cleared
// either way: a reused box must not keep the last highlight or longer old labels.
void prepare_box(Toolkit& tk, int x1, int y1, int x2, int y2, std::uint8_t normal_attr) {
  const window_rect& r = tk.current;
  const bool same_box = tk.window_depth > 0 && tk.framed && r.x1 == x1 && r.y1 == y1 &&
                        r.x2 == x2 && r.y2 == y2;
  if (!same_box) {
    tk.next_window_framed = true;
    open_window_keep(tk, x1, y1, x2, y2);
    draw_single_frame(tk, tk.menu.pop_up_frame_attr);
  }
  clear_window(tk, 0, normal_attr);
}

}  // namespace

std::vector<std::string_view> split_items(std::string_view items) {
  std::vector<std::string_view> labels;
  if (items.empty()) return labels;
  for (;;) {
    const std::size_t bar = items.find('\\');
    labels.push_back(items.substr(0, bar));
    if (bar == std::string_view::npos) return labels;
    items.remove_prefix(bar + 1);
  }
}

int pop_up_menu(Toolkit& tk, int column, int row, std::string_view items, int initial,
                std::uint8_t normal_attr, std::uint8_t highlight_attr) {
  const std::vector<std::string_view> labels = split_items(items);
  const int count = static_cast<int>(labels.size());
  int longest = 0;
  for (std::string_view label : labels) longest = std::max(longest, static_cast<int>(label.size()));

  prepare_box(tk, column, row, column + longest + 3, row + count + 1, normal_attr);
  menu_state& menu = tk.menu;
  if (!menu.pop_up_title.empty()) set_title(tk, 3, menu.pop_up_title, menu.pop_up_title_attr);
  for (int k = 1; k <= count; ++k) write_at(tk, 2, k, labels[static_cast<std::size_t>(k - 1)]);

  const int line_width = longest + 2;
  int current = initial >= 1 && initial <= count ? initial : 1;
  int result = 0;
  for (;;) {
    paint_row(tk, 1, current, highlight_attr, line_width);
    const std::uint8_t key = read_key(tk);
    const bool extended = tk.extended_key;
    if (extended && (key == platform::scan::up || key == platform::scan::down)) {
      paint_row(tk, 1, current, normal_attr, line_width);
      if (key == platform::scan::up) current = current == 1 ? count : current - 1;
      else current = current == count ? 1 : current + 1;
      continue;
    }
    if (!extended && (key == enter_key || key == escape_key)) {
      result = key == enter_key ? current : 0;
      menu.pop_up_special_exit = false;
      break;
    }
    if (extended ? menu.pop_up_extra_ext_keys.test(key) : menu.pop_up_extra_keys.test(key)) {
      result = current;
      menu.pop_up_special_exit = true;
      menu.pop_up_key = key;
      menu.pop_up_key_extended = extended;
      break;
    }
  }
  menu.pop_up_title.clear();
  return result;
}

}  // namespace ui
