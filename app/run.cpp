/*
 * Carries one session from start to end: start_up fills the shared state and draws the first
 * screen, mode_loop alternates between the menu bar and the command dispatcher, and end_normally
 * frees the samples and leaves a plain text screen. Only the loop runs under the error handler.
 * The state passes between the steps through the Ondaria aggregate, above all the menu column and
 * item that the bar sets and the dispatcher reads.
 */
#include <string>

#include "app/error_handler.h"
#include "app/menu_bar.h"
#include "app/mode_screens.h"
#include "app/ondaria.h"
#include "app/shell.h"
#include "common/cp437.h"
#include "graphics/hard_copy/grab.h"
#include "platform/dos_system.h"
#include "ui/forms.h"
#include "ui/screen_text.h"
#include "ui/windows.h"

namespace app {
namespace {

using common::operator""_cp;

constexpr std::size_t directory_mask_capacity = 75;
constexpr int start_column = 4;  // "Archivo"

std::string build_directory_mask() {
  const auto directory = platform::current_directory();
  std::string mask = directory.code == 0 ? directory.value : std::string();
  if (mask.empty() || mask.back() != '/') mask += '/';
  mask += '*';
  return mask.substr(0, directory_mask_capacity);
}

// Ctrl+Alt shows the about box over any text screen; the keyboard serves the request at its
// next read, so no window operation is ever interrupted halfway.
void hook_keyboard(Ondaria& app) {
  app.machine.keyboard.ctrl_alt_hook = [&app] {
    if (app.machine.screen.is_text_mode()) show_about_box(app);
  };
}

// The order matters: the colour table is chosen before the bars copy their attributes from it, and
// the systems are initialised before build_system_bar reads the current tipo.
void start_up(Ondaria& app) {
  app.ui.wait_on_fatal = has_switch(app, " /DEBUG ");
  ui::set_cursor_shape(app.ui, 6, 7);
  ui::init_forms(app.ui);
  signals::init_generation_parameters(app.gen);
  signals::init_processing_parameters(app.proc);
  app.grabs.enabled = has_switch(app, " /GRAB ");
  app.grabs.grab_number = graphics::init_grab_number();

  app.ui.text_attr = 7;
  ui::clear_window(app.ui, 0, 7);
  app.work_mode = 0;
  choose_colour_table(app);
  app.directory_mask = build_directory_mask();
  app.seq.current_slot = 1;
  signals::init_sequences(app.seq);
  systems::init_systems(app.sys);
  set_column(app.ui, start_column);
  app.ui.menu.item = 1;
  app.ui.menu.pull_down_closed = true;
  build_sequence_bar(app.sequence_bar, app.ui, app.graphics.graphics_card, app.graphics.printer_pins);
  build_system_bar(app.system_bar, app.ui, app.sys.current.tipo, app.graphics.graphics_card, app.graphics.printer_pins);
  draw_menu_bar(app.ui, current_bar(app));
  redraw_mode_screen(app);
  show_about_box(app);
  hook_keyboard(app);
}

void mode_loop(Ondaria& app) {
  for (;;) {
    run_menu_bar(app.ui, current_bar(app));
    const ui::menu_state& menu = app.ui.menu;
    // A hot key only moves or opens the menu, so the bar runs again without dispatching a command.
    if (menu.hot_key_exit) {
      handle_menu_key(app, menu.hot_key, menu.hot_key_extended);
      continue;
    }
    dispatch_command(app, menu.column);
    if (leaving(app)) return;
  }
}

void end_normally(Ondaria& app) {
  if (app.ui.window_depth > 0) ui::close_window(app.ui);
  for (signals::tipo_secuencia& seq : app.seq.sequences) signals::release_samples(seq);
  ui::clear_window(app.ui, 0, 7);
  ui::set_cursor_shape(app.ui, 6, 7);
  ui::paint_screen_row(app.ui, 1, 1, app.ui.colours[0], 80);
  ui::go_to(app.ui, 1, 1);
  ui::write_at_cursor_attr(app.ui, "  - ONDARIA - Ver 3.20f"_cp, app.ui.colours[5]);
  ui::write_at(app.ui, 47, 1, credit_line());
  // The hook holds a reference to app, so it is removed before the session ends.
  app.machine.keyboard.ctrl_alt_hook = nullptr;
}

}  // namespace

// The blanks on both sides make it a whole-word match: " /GRAB " finds /GRAB but not /GRABS. The
// switch must be given in upper case, as the stored text is folded.
bool has_switch(const Ondaria& app, const char* blank_delimited) {
  return app.command_line_text.find(blank_delimited) != std::string::npos;
}

int run(Ondaria& app) {
  start_up(app);
  run_with_error_handler(app, [&app] { mode_loop(app); });
  end_normally(app);
  return 0;
}

}  // namespace app
