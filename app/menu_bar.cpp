// Drawing the bar and its pull-downs, and the engine that reads the user's choice.
#include "app/menu_bar.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/bios_keys.h"
#include "ui/pop_up.h"
#include "ui/screen_text.h"
#include "ui/windows.h"

namespace app {
namespace {

constexpr std::uint8_t enter_key = 13;
constexpr std::uint8_t pull_down_frame_attr = 15;
constexpr int screen_columns = 80;

// Columns count from 1 because entry 0 of pull_downs is unused; with 11 entries the valid ones are
// 1 to 10.
bool valid_column(const menu_bar& bar, int column) {
  return column >= 1 && column < static_cast<int>(bar.pull_downs.size());
}

bool has_items(const menu_bar& bar, int column) {
  return valid_column(bar, column) && !bar.pull_downs[static_cast<std::size_t>(column)].items.empty();
}

// Pre: the column is valid, since the index is not checked here; has_items makes that check.
const pull_down& list_of(const menu_bar& bar, int column) {
  return bar.pull_downs[static_cast<std::size_t>(column)];
}

// A second hide would save the invisible shape over the visible one.
void hide_cursor_once(ui::Toolkit& tk) {
  if ((tk.machine.screen.cursor_start & 0x20) == 0) ui::hide_cursor(tk);
}

// Screen column where a slice starts, for a column counted from 1: with a step of 15, column 3
// starts at 15 * 2 + 1 = 31.
int slice_column(const menu_bar& bar, int column) { return bar.column_step * (column - 1) + 1; }

// Position (0-based) of the first non-blank character that follows a blank in the slice.
std::size_t hot_letter(std::string_view slice) {
  // The search starts at 1 because a hot letter needs a blank before it, so a letter at the very
  // start of a slice is never one.
  for (std::size_t p = 1; p < slice.size(); ++p)
    if (slice[p - 1] == ' ' && slice[p] != ' ') return p;
  return std::string_view::npos;
}

// Here g counts from 0, unlike menu.column. A slice past the end of the text comes back empty,
// where substr would throw.
std::string_view slice_text(const menu_bar& bar, int g) {
  const std::string_view text(bar.bar_text);
  const std::size_t from = static_cast<std::size_t>(bar.column_width) * static_cast<std::size_t>(g);
  if (from >= text.size()) return {};
  return text.substr(from, bar.column_width);
}

// The attributes of the whole bar row: plain slices with their hot letters; no selection.
void colour_bar(ui::Toolkit& tk, const menu_bar& bar) {
  // The whole row is painted first, or it would wipe out the hot letters. It also removes the
  // highlight of the selected column, which run_menu_bar paints again on its next turn.
  ui::paint_screen_row(tk, 1, bar.bar_row, bar.bar_attr, screen_columns);
  for (int g = 0; g < bar.column_count; ++g) {
    const std::size_t p = hot_letter(slice_text(bar, g));
    if (p != std::string_view::npos)
      ui::paint_screen_row(tk, bar.column_step * g + 1 + static_cast<int>(p), bar.bar_row,
                           bar.hot_letter_attr, 1);
  }
}

void paint_selected_column(ui::Toolkit& tk, const menu_bar& bar) {
  ui::paint_screen_row(tk, slice_column(bar, tk.menu.column), bar.bar_row, bar.selected_column_attr,
                       bar.column_width);
}

// Pre: the pull-down of the selected column is the top window.
void paint_item_line(ui::Toolkit& tk, const menu_bar& bar, std::uint8_t attr) {
  // The width includes both frame sides, so the line to paint is 2 shorter.
  ui::paint_row(tk, 1, tk.menu.item, attr, list_of(bar, tk.menu.column).width - 2);
}

// An item left over from another list starts on the first line.
void keep_item_in_range(ui::Toolkit& tk, const pull_down& list) {
  if (tk.menu.item < 1 || tk.menu.item > list.item_count) tk.menu.item = 1;
}

// Keeps a code together with its extended flag, since the code alone is ambiguous: in BIOS codes
// 75 is the left arrow when extended and the letter K when not.
struct bar_key {
  std::uint8_t code = 0;
  bool extended = false;

  bool is(std::uint8_t scan_code) const { return extended && code == scan_code; }
  bool sideways() const { return is(platform::scan::left) || is(platform::scan::right); }
  bool enter() const { return !extended && code == enter_key; }
};

bool is_exit_key(const menu_bar& bar, const bar_key& key) {
  return key.extended ? bar.exit_ext_keys.test(key.code) : bar.exit_keys.test(key.code);
}

bar_key read_bar_key(ui::Toolkit& tk) {
  bar_key key;
  key.code = ui::read_key(tk);
  key.extended = tk.extended_key;
  return key;
}

// Up and Down move inside the list and wrap; returns the key that leaves the list.
bar_key run_pull_down(ui::Toolkit& tk, const menu_bar& bar) {
  ui::menu_state& menu = tk.menu;
  const pull_down& list = list_of(bar, menu.column);
  keep_item_in_range(tk, list);
  for (;;) {
    paint_item_line(tk, bar, bar.selected_item_attr);
    const bar_key key = read_bar_key(tk);
    const bool vertical = key.is(platform::scan::up) || key.is(platform::scan::down);
    // Other keys are ignored. Up and Down stay in the list even if an exit set holds them, while
    // run_bar would return them.
    if (!vertical && !key.sideways() && !key.enter() && !is_exit_key(bar, key)) continue;
    // A command chosen with the list kept on screen runs with its line still lit.
    if (!(key.enter() && menu.keep_pull_down)) paint_item_line(tk, bar, bar.pull_down_attr);
    if (!vertical) return key;
    // In a list of 5, Up from item 1 goes to 5 and Down from item 5 goes to 1.
    if (key.is(platform::scan::up)) menu.item = menu.item <= 1 ? list.item_count : menu.item - 1;
    else menu.item = menu.item >= list.item_count ? 1 : menu.item + 1;
  }
}

bar_key run_bar(ui::Toolkit& tk, const menu_bar& bar) {
  for (;;) {
    const bar_key key = read_bar_key(tk);
    if (key.sideways() || key.enter() || is_exit_key(bar, key)) return key;
  }
}

}  // namespace

// The 4 extra columns are the two frame sides and a blank on each side of the longest label.
// "one\two" gives width 7, height 4 and 2 items.
void measure_pull_down(pull_down& list) {
  const std::vector<std::string_view> labels = ui::split_items(list.items);
  std::size_t longest = 0;
  for (std::string_view label : labels) longest = std::max(longest, label.size());
  list.width = static_cast<std::uint8_t>(longest + 4);
  list.height = static_cast<std::uint8_t>(labels.size() + 2);
  list.item_count = static_cast<std::uint8_t>(labels.size());
}

void measure_pull_downs(ui::Toolkit& tk, menu_bar& bar, int column) {
  if (column == 0) {
    for (int c = 1; c < static_cast<int>(bar.pull_downs.size()); ++c)
      measure_pull_down(bar.pull_downs[static_cast<std::size_t>(c)]);
  } else if (valid_column(bar, column)) {
    measure_pull_down(bar.pull_downs[static_cast<std::size_t>(column)]);
  }
  // The test avoids a division by zero. Both divisions round down: 4 columns get a step of 18, so
  // the last slice starts at screen column 55.
  if (bar.column_count > 0) {
    bar.column_step = static_cast<std::uint8_t>(75 / bar.column_count);
    bar.column_width = static_cast<std::uint8_t>(bar.bar_text.size() / bar.column_count);
  }
  // The list on screen no longer matches its measures.
  if ((column == 0 || column == tk.menu.open_column) && !tk.menu.pull_down_closed)
    close_pull_down(tk, bar);
}

// Both fields move together because run_menu_bar closes the list on screen when it finds them
// different.
void set_column(ui::Toolkit& tk, int n) {
  tk.menu.column = n;
  tk.menu.open_column = n;
}

void draw_menu_bar(ui::Toolkit& tk, const menu_bar& bar) {
  hide_cursor_once(tk);
  for (int g = 0; g < bar.column_count; ++g)
    ui::write_screen(tk, bar.column_step * g + 1, bar.bar_row, slice_text(bar, g));
  colour_bar(tk, bar);
}

void open_pull_down(ui::Toolkit& tk, const menu_bar& bar) {
  const int c = tk.menu.open_column;
  // Returning here leaves pull_down_closed as it was, so close_pull_down will not look for a list
  // that was never drawn.
  if (!has_items(bar, c)) return;
  const pull_down& list = list_of(bar, c);
  const int x1 = slice_column(bar, c);
  tk.next_window_framed = true;
  // The list hangs from the row below the bar: with the bar on row 3 and a height of 4 it fills
  // rows 4 to 7.
  ui::open_window_keep(tk, x1, bar.bar_row + 1, x1 + list.width - 1, bar.bar_row + list.height);
  ui::draw_single_frame(tk, pull_down_frame_attr);
  ui::paint_window(tk, bar.pull_down_attr);
  const int line_width = list.width - 2;
  const std::vector<std::string_view> labels = ui::split_items(list.items);
  for (std::size_t k = 0; k < labels.size(); ++k) {
    std::string line = " " + std::string(labels[k]);
    // Padding gives every line the full inner width: in a list of width 7, "one" becomes " one "
    // with 5 characters.
    line.resize(static_cast<std::size_t>(line_width), ' ');
    ui::write_at(tk, 1, static_cast<int>(k) + 1, line);
  }
  keep_item_in_range(tk, list);
  ui::paint_row(tk, 1, tk.menu.item, bar.selected_item_attr, line_width);
  // Cleared once the window exists, because close_pull_down trusts this flag to tell it that there
  // is a list to close.
  tk.menu.pull_down_closed = false;
}

// Only a pull-down that open_pull_down drew is closed, even when the bar's lists changed
// since, so no other window is ever taken for it.
void close_pull_down(ui::Toolkit& tk, const menu_bar& /*bar*/) {
  // No window is named in the call, so a list kept on screen must be the top window again by the
  // time this runs.
  if (!tk.menu.pull_down_closed && tk.window_depth > 0) ui::close_window(tk);
  tk.menu.pull_down_closed = true;
}

void run_menu_bar(ui::Toolkit& tk, menu_bar& bar) {
  ui::menu_state& menu = tk.menu;
  hide_cursor_once(tk);
  if (menu.column != menu.open_column) close_pull_down(tk, bar);
  draw_menu_bar(tk, bar);
  for (;;) {
    paint_selected_column(tk, bar);
    if (menu.pull_down_closed && menu.pull_down_mode) {
      menu.open_column = menu.column;
      open_pull_down(tk, bar);
    }
    // In pull-down mode a column without items still has no list to move in, so its keys are read
    // from the bar.
    const bool in_list = menu.pull_down_mode && has_items(bar, menu.column);
    const bar_key key = in_list ? run_pull_down(tk, bar) : run_bar(tk, bar);
    // Left and Right close even a kept list, because it belongs to the column being left.
    if (!menu.keep_pull_down || key.sideways()) {
      close_pull_down(tk, bar);
      colour_bar(tk, bar);
    }

    // Saved before Enter can switch the mode on. Otherwise the Enter that opens a list would also
    // pass the test at the end of the loop and run its first command unseen.
    const bool was_pull_down_mode = menu.pull_down_mode;
    if (key.is(platform::scan::left)) {
      menu.column = menu.column <= 1 ? bar.column_count : menu.column - 1;
      menu.item = 1;
    } else if (key.is(platform::scan::right)) {
      menu.column = menu.column >= bar.column_count ? 1 : menu.column + 1;
      menu.item = 1;
    }
    menu.open_column = menu.column;
    if (key.enter() && !was_pull_down_mode) {
      menu.pull_down_mode = true;
      open_pull_down(tk, bar);
    }

    // Tested before Enter, so a key in an exit set is reported as a hot key even if it is Enter,
    // and after the arrows, so one of those would move the column first.
    if (is_exit_key(bar, key)) {
      menu.hot_key_exit = true;
      menu.hot_key_extended = key.extended;
      menu.hot_key = key.code;
      return;
    }
    // Enter is a choice when a list was already in use or when the column has none; otherwise it
    // has just opened the list and the loop goes on.
    if (key.enter() && (was_pull_down_mode || !has_items(bar, menu.column))) {
      menu.hot_key_exit = false;
      menu.hot_key_extended = false;
      menu.hot_key = 0;
      return;
    }
  }
}

}  // namespace app
