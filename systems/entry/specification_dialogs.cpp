/*
 * Leads the user from a specification screen to a design, for IIR and FIR separately. Both dialogs
 * edit ctx.sys.current in place, hand an accepted record to check_and_design, and redraw the mode
 * screen at the end if a redraw function is set.
 */
#include "systems/entry/specification_dialogs.h"

#include <cstdint>
#include <optional>

#include "systems/entry/specification_band_editor.h"
#include "systems/entry/specification_design.h"
#include "systems/entry/specification_screen.h"
#include "ui/messages.h"
#include "ui/pop_up.h"
#include "ui/windows.h"

namespace systems {
namespace {

constexpr int list_column = 35, list_row = 7;
constexpr const char* iir_ways = "Banda de paso y atenuada\\Orden y banda de paso\\Orden y banda atenuada";

// The list item of the way the record is given in, so that the list opens on it.
int item_of(std::uint8_t datos) {
  switch (datos) {
    case datos_orden_y_paso: return 2;
    case datos_orden_y_atenuada: return 3;
    default: return 1;
  }
}

void redraw(system_context& ctx) {
  if (ctx.redraw_mode_screen) ctx.redraw_mode_screen();
}

}  // namespace

void iir_frequency_dialog(system_context& ctx) {
  tipo_ficha_filtro& record = ctx.sys.current;
  if (!is_standard_type(record.tipo)) {
    ui::show_message(ctx.tk, ui::message::multiband_iir_impossible);
    return;
  }
  int choice = item_of(record.datos);
  for (;;) {
    // The last choice is passed back in, so after a cancelled screen or a failed check the list
    // reopens on the same item.
    choice = ui::pop_up_menu(ctx.tk, list_column, list_row, iir_ways, choice, ctx.tk.colours[10],
                             ctx.tk.colours[11]);
    if (choice == 0) break;
    // The list item c is the screen's way c + 1.
    if (!edit_specification(ctx.tk, record, static_cast<specification_way>(choice + 1))) continue;
    // A record that was FIR before carries a code above the IIR ones, for which the specification
    // rows and the check have no IIR rules.
    if (record.aproximacion > aprox_eliptica) record.aproximacion = aprox_butterworth;
    if (check_and_design(ctx, true)) break;
  }
  // Escape from the list and a passed check both leave the loop to here, so the window is closed
  // once.
  ui::close_window(ctx.tk);
  redraw(ctx);
}

void fir_frequency_dialog(system_context& ctx) {
  tipo_ficha_filtro& record = ctx.sys.current;
  if (uses_band_table(record.tipo)) {
    edit_bands(ctx);
  } else if (is_standard_type(record.tipo)) {
    std::optional<std::int16_t> iir_order;
    // With an IIR approximation n is a filter order, so it is set to undefined before the screen
    // asks for a length. The saved order returns only if the screen is not accepted.
    if (record.aproximacion <= aprox_eliptica) {
      iir_order = record.n;
      record.n = -1;
    }
    if (edit_specification(ctx.tk, record, specification_way::fir))
      check_and_design(ctx, true);
    else if (iir_order)
      record.n = *iir_order;
  }
  redraw(ctx);
}

}  // namespace systems
