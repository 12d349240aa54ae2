#include "app/error_handler.h"

#include <exception>
#include <new>
#include <string>

#include "app/shell.h"
#include "common/cp437.h"
#include "graphics/graphics_mode.h"
#include "signals/files/sequence_file_command.h"
#include "systems/files/system_file_commands.h"
#include "ui/dialog_windows.h"
#include "ui/numbers.h"
#include "ui/screen_text.h"
#include "ui/windows.h"

namespace app {
namespace {

using common::operator""_cp;

constexpr std::uint8_t frame_attr = 15, text_attr = 7;
constexpr int text_column = 14, plain_text_column = 6;
constexpr unsigned beep_gap_ms = 50;

// With " /DEBUG " the fault's number and address, for the developer; otherwise the plain
// wording meant for the user.
void write_fault_text(Ondaria& app, const runtime_fault& fault) {
  ui::Toolkit& tk = app.ui;
  const std::string code = std::to_string(fault.code);
  if (has_switch(app, " /DEBUG ")) {
    ui::write_at_attr(tk, text_column, 1, "Se ha producido un error en ejecución. (#"_cp + code + ")", text_attr);
    ui::write_at_attr(tk, text_column, 2,
                      "La dirección donde se ha producido es "_cp + ui::hex_word(fault.segment) + "h:" +
                          ui::hex_word(fault.offset) + "h",
                      text_attr);
  } else {
    ui::write_at_attr(tk, text_column, 1, "*** ERROR FATAL (" + code + ") EN EJECUCION DEL PROGRAMA ***", frame_attr);
    ui::write_at_attr(tk, plain_text_column, 2, "       NO ES POSIBLE SEGUIR ADELANTE, PROGRAMA INTERRUMPIDO.",
                      text_attr);
  }
}

void show_fault(Ondaria& app, const runtime_fault& fault) {
  ui::Toolkit& tk = app.ui;
  tk.next_window_framed = true;
  ui::open_window(tk, 1, 3, 80, 8);
  ui::draw_single_frame(tk, frame_attr);
  write_fault_text(app, fault);
  for (int n = 0; n < 3; ++n) {
    if (n > 0) app.machine.tone(0, beep_gap_ms);
    ui::beep(tk);
  }
}

// The answer, "S" or "N" in either case, echoed in upper case at the cursor.
bool wants_rescue(ui::Toolkit& tk) {
  ui::set_cursor_shape(tk, 6, 7);
  const bool yes = ui::answered_yes(tk);
  ui::write_at_cursor_attr(tk, yes ? "S" : "N", text_attr);
  return yes;
}

void rescue_save(Ondaria& app) {
  if (app.work_mode == 0) {
    signals::sequence_context ctx = sequence_context_of(app);
    signals::rescue_save_sequence(ctx);
  } else {
    systems::system_context ctx = system_context_of(app);
    systems::rescue_save_system(ctx);
  }
}

}  // namespace

void run_with_error_handler(Ondaria& app, const std::function<void()>& body) {
  try {
    body();
  } catch (const std::bad_alloc&) {
    error_handler(app, {heap_exhausted_code});
  } catch (...) {
    error_handler(app, {unforeseen_fault_code});
  }
}

void error_handler(Ondaria& app, const runtime_fault& fault) {
  ui::Toolkit& tk = app.ui;
  platform::TextScreen& screen = app.machine.screen;
  // The text mode, shown on the visible screen.
  graphics::Kernel(app.machine, app.drawing).close_graphics();
  screen.restore_base();
  while (tk.window_depth > 0) ui::close_window(tk);
  ui::clear_window(tk, ' ', text_attr);

  show_fault(app, fault);
  if (!app.comparing_systems) {
    if (app.work_mode == 0)
      ui::write_at_attr(tk, 3, 4, "   ¿Quiere salvar la secuencia con la que estaba trabajando?   (S/N)"_cp, text_attr);
    else
      ui::write_at_attr(tk, 5, 4, "   ¿Quiere salvar el sistema con el que estaba trabajando?   (S/N)"_cp, text_attr);
    // The answer is echoed after the question, where the cursor stands.
    if (wants_rescue(tk)) rescue_save(app);
  }
  // The fault window stays on the screen; the cursor goes below it.
  while (tk.window_depth > 0) ui::drop_window(tk);
  ui::go_to(tk, 2, 11);
  ui::set_cursor_shape(tk, 6, 7);
  app.machine.keyboard.ctrl_alt_hook = nullptr;
  app.machine.end_program(0);
}

}  // namespace app
