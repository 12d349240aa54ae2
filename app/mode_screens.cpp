#include "app/mode_screens.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "app/menu_bar.h"
#include "app/ondaria.h"
#include "app/shell.h"
#include "app/status_areas.h"
#include "common/cp437.h"
#include "platform/text_screen.h"
#include "ui/screen_text.h"

namespace app {
namespace {

using common::operator""_cp;

constexpr int title_split_column = 45;  // row 1: entry 5 up to 44, entry 0 from here

void draw_title_rows(ui::Toolkit& tk) {
  ui::paint_screen_row(tk, 1, 1, tk.colours[5], title_split_column - 1);
  ui::paint_screen_row(tk, title_split_column, 1, tk.colours[0], 80 - title_split_column + 1);
  ui::write_screen(tk, 3, 1, "- ONDARIA - Ver 3.20f");
  ui::write_screen(tk, 47, 1, credit_line());
  ui::paint_screen_row(tk, 1, 2, tk.colours[3], 80);
}

}  // namespace

std::string credit_line() { return "(c) 1995  L.D.S."_cp; }

// The user sees the finished screen only: everything is drawn on a copy, which then replaces
// the screen in one move. A pull-down on screen is closed first, so that the copy holds what
// lies under it, and opened again on top at the end.
void redraw_mode_screen(Ondaria& app) {
  ui::Toolkit& tk = app.ui;
  menu_bar& bar = current_bar(app);
  const bool pull_down_drawn = !tk.menu.pull_down_closed;
  if (pull_down_drawn) close_pull_down(tk, bar);

  platform::TextScreen& screen = app.machine.screen;
  std::array<std::uint8_t, 4096> composition{};
  static_assert(composition.size() >= platform::TextScreen::size_bytes);
  std::copy_n(screen.video(), platform::TextScreen::size_bytes, composition.begin());
  screen.redirect(composition.data());
  draw_title_rows(tk);
  if (app.work_mode == 0)
    draw_sequence_status(app);
  else
    draw_system_status(app);
  screen.restore_base();
  std::copy_n(composition.begin(), platform::TextScreen::size_bytes, screen.video());

  if (pull_down_drawn) open_pull_down(tk, bar);
}

}  // namespace app
