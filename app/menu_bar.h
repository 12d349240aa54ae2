// The menu bar of a working mode: one row of command groups with a pull-down list of commands
// under most of them, and the engine that returns the user's choice (or a hot key) to the mode
// loop. The selection lives in the toolkit's shared menu_state (tk.menu).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/toolkit.h"

namespace app {

struct Ondaria;

struct pull_down {
  std::uint8_t width = 0;       // longest label + 4, frame included
  std::uint8_t height = 0;      // item count + 2, frame included
  std::uint8_t item_count = 0;
  std::string items;            // item list "one\two", code page 437; empty: no pull-down
};

struct menu_bar {
  std::uint8_t column_count = 0;
  std::string bar_text;          // code page 437, column_count equal slices
  std::uint8_t bar_row = 3;
  std::uint8_t box_bottom = 23;  // bottom of a box under the bar; this program never draws it
  std::uint8_t selected_column_attr = 0;
  std::uint8_t selected_item_attr = 0;
  std::uint8_t bar_attr = 0;
  std::uint8_t pull_down_attr = 0;
  std::uint8_t hot_letter_attr = 0;
  std::uint8_t column_step = 0;   // screen distance between slices
  std::uint8_t column_width = 0;  // characters per slice
  std::array<pull_down, 11> pull_downs{};  // columns 1..10; entry 0 is unused
  ui::key_set exit_keys;      // plain keys that end the engine with hot_key_exit
  ui::key_set exit_ext_keys;  // extended scan codes that do the same
};

// "Tarjeta " + the card's 14-character name, and "Impresión 8 agujas" (code page 437).
std::string card_item(int graphics_card);
std::string printer_item(int printer_pins);

// Both builders fill the whole bar, measure every pull-down and set keep_pull_down and
// pull_down_mode in tk.menu. For a tipo outside 0..7 the system bar's first three pull-downs
// keep what they held.
void build_sequence_bar(menu_bar& bar, ui::Toolkit& tk, int graphics_card, int printer_pins);
void build_system_bar(menu_bar& bar, ui::Toolkit& tk, int tipo, int graphics_card,
                      int printer_pins);

// width, height and item_count of one pull-down from its items.
void measure_pull_down(pull_down& list);

// Measures the pull-down of one column (0: of every column), then the slice geometry. A
// measured column whose pull-down is on screen gets it closed.
void measure_pull_downs(ui::Toolkit& tk, menu_bar& bar, int column);

// Selects column n and makes it the column whose pull-down is drawn.
void set_column(ui::Toolkit& tk, int n);

// Draws the bar line with its hot letters; reads no key.
void draw_menu_bar(ui::Toolkit& tk, const menu_bar& bar);

// The pull-down of tk.menu.open_column, with the line of tk.menu.item selected; nothing for a
// column without items.
void open_pull_down(ui::Toolkit& tk, const menu_bar& bar);
// Closes the pull-down that open_pull_down drew, if one is drawn; never another window.
void close_pull_down(ui::Toolkit& tk, const menu_bar& bar);

// Reads keys until a command is chosen (column and item in tk.menu, hot_key_exit false) or a
// key of the exit sets is pressed (hot_key_exit, hot_key and hot_key_extended set).
void run_menu_bar(ui::Toolkit& tk, menu_bar& bar);

// For system-mode commands that change the kind of system: builds the system bar for new_tipo
// and adapts the current system (keep: it becomes a transfer function; otherwise it is reset
// or replaced by the saved specification), then draws the bar and the mode screen. Does
// nothing in sequence mode.
void rebuild_system_bar(Ondaria& app, int new_tipo, bool keep);

// After the card or the printer changed: the card and printer items of both bars. Neither
// pull-down is closed, so the card command can write the new name into the open one.
void rebuild_card_items(menu_bar& sequence_bar, menu_bar& system_bar, int graphics_card,
                        int printer_pins);
void rebuild_card_items(Ondaria& app);

}  // namespace app
