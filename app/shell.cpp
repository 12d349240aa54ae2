/*
 * Turns a menu choice or a hot key into work. dispatch_command picks the sequence or system
 * dispatcher by work_mode, which then routes the column and item to the signal, system, graphics
 * or board commands, handing them a context with references and callbacks into the shared state.
 * Keys that leave the bar without a choice go through handle_menu_key, which moves, opens or
 * closes pull-downs or selects a slot. The mode switches and leaving() depend on the same menu
 * column and item, so the numbers here must match the lists built for the bars.
 */
#include "app/shell.h"

#include <span>

#include "app/card_commands.h"
#include "app/impulse_response_system.h"
#include "app/menu_bar.h"
#include "app/mode_screens.h"
#include "app/ondaria.h"
#include "board/board_commands.h"
#include "graphics/sequence_plots/sequence_plot.h"
#include "graphics/system_plots/system_graphics.h"
#include "platform/bios_keys.h"
#include "signals/files/sequence_file_command.h"
#include "signals/generation/generation_command.h"
#include "signals/processing/processing_command.h"
#include "signals/sequence_context.h"
#include "systems/editing/transfer_function_mode.h"
#include "systems/entry/specification_commands.h"
#include "systems/files/system_file_commands.h"
#include "systems/files/system_listing.h"
#include "systems/system_context.h"
#include "ui/screen_text.h"

namespace app {
namespace {

constexpr std::uint8_t escape = 27;
// "Salir" is tenth in the file lists of both bars, so one number serves both modes.
constexpr int salir_item = 10;
constexpr int sequence_file_column = 4, sistemas_column = 5;
constexpr int system_file_column = 5, secuencias_column = 6;

// The extended flag is needed because ordinary characters share the numbers: 59 is F1 as a scan
// code but a semicolon as a character.
bool is_slot_key(std::uint8_t key, bool extended) {
  return extended && key >= platform::scan::f1 && key <= platform::scan::f4;
}

struct hot_key_column {
  std::uint8_t scan;
  int column;
  bool resets_item;
};

// Alt+letter of each bar column; the mode-switch column keeps the item.
constexpr hot_key_column sequence_hot_keys[] = {
    {34, 1, true}, {20, 2, true}, {19, 3, true}, {30, 4, true}, {31, sistemas_column, false}};
// The same key can mean another column in each mode: scan 20 opens column 2 of the sequence bar
// but column 1 here.
constexpr hot_key_column system_hot_keys[] = {{20, 1, true}, {23, 2, true}, {32, 3, true},
                                              {34, 4, true}, {30, 5, true}, {31, secuencias_column, false}};

// Besides marking the slot as current, this copies its sequence into entry 0. The redraw follows
// so that the highlighted panel moves.
void select_slot(Ondaria& app, int slot) {
  app.seq.current_slot = slot;
  signals::copy_sequence(app.seq.sequences[slot], app.seq.sequences[0]);
  redraw_mode_screen(app);
}

void blank_bar_row(Ondaria& app) { ui::write_screen(app.ui, 1, 3, std::string(80, ' ')); }

// Together with given_system this splits the values 0 to 6 into two groups without overlap. Any
// other value belongs to neither, and the system dispatcher uses that to recognise an unknown
// record.
bool designed_filter(int datos) { return datos == 0 || datos == 1 || datos == 2 || datos == 5; }
bool given_system(int datos) { return datos == 3 || datos == 4 || datos == 6; }

constexpr int generacion_column = 1, tratamiento_column = 2, representar_column = 3;
constexpr int graficos_column = 4;
// Both lists have eight fixed items before these two, so the numbers hold for either bar.
constexpr int card_item = 9, printer_item = 10;  // of "Representar" and "Gráficos"
constexpr int compare_item = 7;                   // of "Representar"
constexpr int tipo_column = 1, aprox_column = 2, datos_column = 3;
constexpr int fir_impulse_response_item = 4, filter_data_item = 6;
constexpr int transfer_function_item = 5;
constexpr int last_system_file_item = 6;  // items 7 to 9 are the board's, 10 "Salir"
constexpr int last_file_item = 7;  // items 8 and 9 are the board's, 10 "Salir"

// The difference equation of the current system, for the sequence filter.
signals::system_filter filter_of(const systems::tipo_ficha_filtro& system) {
  signals::system_filter filter;
  // The coefficients are copied even when the system is not valid, so the receiver has to look at
  // this flag.
  filter.valid = system.ok != 0;
  filter.K = system.K;
  // The limit is inclusive because a polynomial of degree 2 has three coefficients, num[0] to
  // num[2].
  for (std::size_t i = 0; i <= systems::numerator_degree(system); ++i) filter.num.push_back(system.num[i]);
  for (std::size_t i = 0; i <= systems::denominator_degree(system); ++i) filter.den.push_back(system.den[i]);
  return filter;
}

board::board_context board_context_of(Ondaria& app) { return {app.ui, app.board, app.seq, app.sys, app.batch}; }

// The card and printer items, the last two of "Representar" and "Gráficos".
void run_plot_settings_command(Ondaria& app, int item) {
  if (item == card_item) choose_card(app);
  if (item == printer_item) toggle_printer_pins(app);
}

// The card and printer items return early, before any plot context is built. The same settings
// command is also passed as a callback, so a change made from within a plot follows the same path.
void representation(Ondaria& app, int item) {
  if (item == card_item || item == printer_item) {
    run_plot_settings_command(app, item);
    return;
  }
  graphics::graphics_context ctx{app.ui, app.seq, app.graphics, app.drawing, app.plots,
                                 [&app] { redraw_mode_screen(app); },
                                 [&app](int settings_item) { run_plot_settings_command(app, settings_item); },
                                 &app.grabs};
  graphics::representation_command(ctx, item);
  // A plot and the comparison leave the work area blank, the open pull-down with it: the mode
  // screen comes back with its current contents, the pull-down and its highlight on top.
  if (item <= compare_item) redraw_mode_screen(app);
}

void dispatch_sequence_command(Ondaria& app, int column) {
  signals::sequence_context ctx = sequence_context_of(app);
  const int item = app.ui.menu.item;
  if (column == generacion_column) {
    signals::generation_command(ctx, app.gen, item);
  } else if (column == tratamiento_column) {
    signals::processing_command(ctx, app.proc, filter_of(app.sys.current), item);
  } else if (column == representar_column) {
    representation(app, item);
  } else if (column == sequence_file_column) {
    // Items 1 to 7 are file commands. The rest go to the board command, including 10, "Salir",
    // since the main loop tests for leaving only after the dispatch.
    if (item <= last_file_item) {
      signals::sequence_file_command(ctx, app.directory_mask, app.print_memory, item);
    } else {
      board::board_context board_ctx = board_context_of(app);
      board::sequence_board_command(board_ctx, item);
      // The board programs and their windows leave the work area blank behind them.
      redraw_mode_screen(app);
    }
  } else if (column == sistemas_column) {
    switch_to_system_mode(app);
  }
}

void dispatch_system_command(Ondaria& app, int column) {
  // The mode switch does not depend on the record, so a system read with an unknown `datos`
  // cannot shut the user out of sequence mode.
  if (column == secuencias_column) {
    switch_to_sequence_mode(app);
    return;
  }
  // Kept as a copy because a command can rebuild the system bar, which sets menu.item back to 1
  // while the command is still running.
  const int item = app.ui.menu.item;
  // The card and the printer do not depend on the record either.
  if (column == graficos_column && (item == card_item || item == printer_item)) {
    run_plot_settings_command(app, item);
    return;
  }
  const int datos = app.sys.current.datos;
  // Past this point datos is from 0 to 6, so a value that is not a designed filter must be a given
  // system. The file commands below are behind this check too.
  if (!designed_filter(datos) && !given_system(datos)) return;
  systems::system_context ctx = system_context_of(app);
  if (column == system_file_column) {
    if (item <= last_system_file_item) {
      systems::system_file_command(ctx, item);
    } else {
      board::board_context board_ctx = board_context_of(app);
      board::system_board_command(board_ctx, item);
      // The board programs and their windows leave the work area and the status rows blank.
      redraw_mode_screen(app);
    }
    return;
  }
  if (column == graficos_column) {
    graphics::system_plot_context plot_ctx{app.ui,
                                           app.sys,
                                           app.graphics,
                                           app.drawing,
                                           app.system_plots,
                                           [&app] { redraw_mode_screen(app); },
                                           [&app](int settings_item) { run_plot_settings_command(app, settings_item); },
                                           &app.grabs,
                                           app.comparing_systems,
                                           &app.directory_mask};
    graphics::graphics_command(plot_ctx, item);
    return;
  }
  if (!designed_filter(datos)) {  // a system given directly is edited as a transfer function
    // Columns 1 and 2 do nothing for a given system.
    if (column == datos_column) systems::transfer_function_command(ctx, item);
    return;
  }
  switch (column) {
    case tipo_column: systems::filter_type_command(ctx, item); break;
    case aprox_column: systems::approximation_command(ctx, item); break;
    // Items 4, 5 and 6 have their own functions; 1, 2 and 3 fall through to data_command.
    case datos_column:
      if (item == fir_impulse_response_item) impulse_response_system(app);
      else if (item == transfer_function_item) systems::enter_transfer_function_mode(ctx);
      else if (item == filter_data_item) systems::show_system_data(ctx);
      else systems::data_command(ctx, item);
      break;
    default: break;
  }
}

}  // namespace

signals::sequence_context sequence_context_of(Ondaria& app) {
  // The callback captures app by reference, so the context must not outlive it. It lets signal
  // commands restore the screen without knowing the shell.
  return {app.ui, app.seq, [&app] { redraw_mode_screen(app); }};
}

systems::system_context system_context_of(Ondaria& app) {
  // The last callback is how a command that changes the kind of system gets the bar lists rebuilt
  // and the current record adjusted to match.
  return {app.ui,
          app.sys,
          app.marks,
          app.directory_mask,
          [&app] { redraw_mode_screen(app); },
          [&app](int new_tipo, bool keep) { rebuild_system_bar(app, new_tipo, keep); }};
}

// The reference stays tied to one bar, so it has to be asked for again after a mode switch, as the
// main loop does on each pass.
menu_bar& current_bar(Ondaria& app) { return app.work_mode == 0 ? app.sequence_bar : app.system_bar; }

void dispatch_command(Ondaria& app, int column) {
  if (app.work_mode == 0)
    dispatch_sequence_command(app, column);
  else
    dispatch_system_command(app, column);
}

// Escape toggles pull-down mode, F1 to F4 select a slot in sequence mode and leave the pull-down
// alone, and other keys open the pull-down of their column. In system mode the function keys are
// not slot keys.
void handle_menu_key(Ondaria& app, std::uint8_t key, bool extended) {
  ui::menu_state& menu = app.ui.menu;
  const bool is_escape = key == escape && !extended;
  const bool slot_key = app.work_mode == 0 && is_slot_key(key, extended);
  if (!is_escape && !slot_key) {
    // Has to happen before set_column below, while the menu still names the column whose pull-down
    // is open.
    if (menu.pull_down_mode) close_pull_down(app.ui, current_bar(app));
    menu.pull_down_mode = true;
  }
  if (extended) {
    // The two tables have five and six entries and so different array types; the spans give the
    // conditional one common type.
    for (const hot_key_column& hot : app.work_mode == 0 ? std::span<const hot_key_column>(sequence_hot_keys)
                                                         : std::span<const hot_key_column>(system_hot_keys)) {
      if (hot.scan != key) continue;
      set_column(app.ui, hot.column);
      if (hot.resets_item) menu.item = 1;
    }
  }
  if (is_escape) {
    // Saved before the toggle, because only a pull-down mode that was on has something to close.
    // Turning it on draws nothing here.
    const bool was_on = menu.pull_down_mode;
    menu.pull_down_mode = !was_on;
    if (was_on) close_pull_down(app.ui, current_bar(app));
    return;
  }
  if (slot_key) {
    // F3 has scan code 61, and 61 - 59 + 1 selects slot 3.
    select_slot(app, key - platform::scan::f1 + 1);
    return;
  }
  open_pull_down(app.ui, current_bar(app));
}

void switch_to_system_mode(Ondaria& app) {
  // Set first, since the redraw and current_bar both choose by work_mode.
  app.work_mode = 1;
  blank_bar_row(app);
  // The highlight lands on the column that leads back, so choosing it again returns to sequence
  // mode.
  set_column(app.ui, secuencias_column);
  redraw_mode_screen(app);
}

void switch_to_sequence_mode(Ondaria& app) {
  app.work_mode = 0;
  blank_bar_row(app);
  // The way back is column 5 in this bar, not 6, because the sequence bar has one column fewer.
  set_column(app.ui, sistemas_column);
  redraw_mode_screen(app);
}

// Looks at the menu position alone, after the command has run. The column must follow the mode:
// column 4, item 10 is "Salir" in the sequence bar but the printer item in the system bar. A mode
// switch sets the column to 6 or 5, neither of which is the file column of the new mode, so it
// cannot be taken for leaving.
bool leaving(const Ondaria& app) {
  const ui::menu_state& menu = app.ui.menu;
  const int file_column = app.work_mode == 0 ? sequence_file_column : system_file_column;
  return menu.column == file_column && menu.item == salir_item;
}

}  // namespace app
