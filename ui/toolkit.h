// The text toolkit's state: the window stack, the cursor save slot, the keyboard flag, and
// the settings that pop-ups and forms share with their callers (`menu_state`). One Toolkit
// lives in the program-wide aggregate; every toolkit operation takes it first.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "common/real6.h"
#include "platform/machine.h"

namespace ui {

// Character codes or extended scan codes that end a pop-up, a form or the menu bar.
using key_set = std::bitset<256>;

struct window_rect {
  std::uint8_t x1 = 1, y1 = 1, x2 = 80, y2 = 25;
  friend bool operator==(const window_rect&, const window_rect&) = default;
};

// What open_window pushes for the window below the new one.
struct saved_window {
  int cursor_column = 1, cursor_row = 1;  // window-relative, as that window saw it
  bool framed = false;
  window_rect rect;
  std::vector<std::uint8_t> cells;  // the new window's rectangle, row by row from the top
};

// The shared state of the menu bar, the pop-ups and the forms.
struct menu_state {
  int column = 1;
  int item = 1;
  std::uint8_t pop_up_frame_attr = 7;
  bool hot_key_exit = false;
  bool pop_up_special_exit = false;
  bool form_key_exit = false;
  bool form_key_extended = false;
  bool auto_advance = true;
  bool hot_key_extended = false;
  bool pop_up_key_extended = false;
  bool pull_down_mode = false;
  bool pull_down_closed = true;
  bool keep_pull_down = false;
  std::uint8_t hot_key = 0;
  std::uint8_t pop_up_key = 0;
  std::uint8_t form_key = 0;
  int open_column = 1;
  key_set pop_up_extra_keys, pop_up_extra_ext_keys;
  key_set form_exit_keys, form_ext_exit_keys;
  std::string pop_up_title;  // code page 437; cleared after every pop-up and form
  std::uint8_t pop_up_title_attr = 7;
};

// Field kinds of a form.
enum field_kind : std::uint8_t {
  real_fixed = 0,
  real_exponent = 1,
  integer16 = 2,
  integer32 = 3,
  text_field = 4,
  choice_field = 5,
  text_line = 6,
};

// Sign rules of a numeric field.
enum sign_rule_kind : std::uint8_t { non_negative = 0, non_positive = 1, any_sign = 2 };

using field_ref = std::variant<std::monostate, common::real6*, std::int16_t*, std::int32_t*, std::string*>;

struct form_field {
  field_ref value_ref;
  std::uint8_t width = 0;
  std::uint8_t kind = text_line;
  bool may_be_undefined = false;
  bool undefined = false;
  std::uint8_t sign_rule = any_sign;
};

struct Toolkit {
  explicit Toolkit(platform::Machine& m) : machine(m) {}

  platform::Machine& machine;

  // Window stack. The current window is 1..80 x 1..25, unframed, at start-up.
  window_rect current;
  bool framed = false;
  bool next_window_framed = false;
  std::int16_t window_depth = 0;
  std::vector<saved_window> stack;

  std::uint8_t text_attr = 7;   // attribute of cleared windows and plain writes
  int input_width = 80;         // width of the next line-editor field
  bool wait_on_fatal = true;
  std::uint8_t saved_cursor_start = 6, saved_cursor_end = 7;
  bool extended_key = false;    // set by every read_key
  bool line_escaped = false;    // the last line edit ended with Escape

  // The program's colour table (entries 0..11), chosen once at start-up.
  std::array<std::uint8_t, 12> colours{23, 113, 113, 31, 23, 26, 2, 4, 7, 8, 7, 113};
  bool monochrome = false;

  menu_state menu;
  form_field fields[11];        // entries 1..10 of the next form
  std::string undefined_text;   // "indefinido", set by the form engine's start-up
};

}  // namespace ui
