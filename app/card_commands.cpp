#include "app/card_commands.h"

#include <string>

#include "app/menu_bar.h"
#include "app/ondaria.h"
#include "graphics/kernel/video_cards.h"
#include "ui/pop_up.h"
#include "ui/screen_text.h"
#include "ui/windows.h"

namespace app {
namespace {

constexpr int card_list_column = 53, card_list_row = 12;

// Where the changing part of each item sits in the open list: its lines hold one blank and
// the label, so "Tarjeta " ends at column 9 and "Impresión " at column 11.
constexpr int card_item_line = 9, card_name_column = 10;
constexpr int printer_item_line = 10, printer_pins_column = 12;

const menu_bar& bar_on_screen(const Ondaria& app) {
  return app.work_mode == 0 ? app.sequence_bar : app.system_bar;
}

// Without any window the text would land on the mode screen instead of a list.
void write_into_open_list(Ondaria& app, int column, int row, const std::string& text) {
  if (app.ui.window_depth == 0) return;
  ui::write_at(app.ui, column, row, text);
}

}  // namespace

void choose_card(Ondaria& app) {
  // The card list looks like the list it was called from.
  const menu_bar& bar = bar_on_screen(app);
  const int choice = ui::pop_up_menu(app.ui, card_list_column, card_list_row,
                                     graphics::card_menu_entries(), app.graphics.graphics_card,
                                     bar.pull_down_attr, bar.selected_item_attr);
  ui::close_window(app.ui);
  if (choice != 0) app.graphics.graphics_card = choice;
  rebuild_card_items(app);
  write_into_open_list(app, card_name_column, card_item_line,
                       graphics::card_name(app.graphics.graphics_card));
}

void toggle_printer_pins(Ondaria& app) {
  app.graphics.printer_pins = 32 - app.graphics.printer_pins;
  rebuild_card_items(app);
  // The trailing blank clears the last letter of " 24 agujas" when the number shrinks.
  write_into_open_list(app, printer_pins_column, printer_item_line,
                       std::to_string(app.graphics.printer_pins) + " agujas ");
}

}  // namespace app
