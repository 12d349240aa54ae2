/*
 * Runs the pop-up of sample functions in a loop: a chosen entry that succeeds ends it with true, a
 * cancelled or refused one returns to the menu, and leaving the menu ends it with false. The set
 * of accepted exit keys is switched on each pass, off for the menu and on for the entry.
 */
#include "signals/processing/sample_functions.h"

#include <string>

#include "common/cp437.h"
#include "platform/bios_keys.h"
#include "signals/processing/sample_function_entries.h"
#include "ui/pop_up.h"
#include "ui/windows.h"

namespace signals {
namespace {

using common::operator""_cp;

constexpr int menu_column = 20, menu_row = 11;
constexpr int cosine_entry = 12, quantiser_entry = 13;

// The position in this list is the entry number, so its order must match sample_function and the
// two constants above: "Coseno" is twelfth, "Cuantificación" thirteenth.
const std::string& menu_items() {
  static const std::string items =
      "Exponencial\\Logaritmo neperiano\\Parte real\\Parte imaginaria\\Módulo\\Fase\\"
      "Complejo conjugado\\1/x[n]\\Signo\\x²[n]\\√x[n]\\Coseno\\Cuantificación"_cp;
  return items;
}

// The forms and the destination prompt of an entry end on F1..F4; the menu itself does not.
void accept_destination_keys(ui::Toolkit& tk, bool accept) {
  ui::key_set& keys = tk.menu.form_ext_exit_keys;
  keys.reset();
  if (accept)
    for (std::uint8_t key = platform::scan::f1; key <= platform::scan::f4; ++key) keys.set(key);
}

bool run_entry(sequence_context& ctx, processing_parameters& params, int entry) {
  if (entry == cosine_entry) return apply_cosine(ctx, params);
  if (entry == quantiser_entry) return apply_quantiser(ctx, params);
  return apply_sample_function(ctx, static_cast<sample_function>(entry));
}

}  // namespace

bool sample_functions(sequence_context& ctx, processing_parameters& params) {
  ui::Toolkit& tk = ctx.tk;
  // Kept outside the loop so that the menu gets the last choice back after an entry fails.
  int entry = 1;
  for (;;) {
    accept_destination_keys(tk, false);
    entry = ui::pop_up_menu(tk, menu_column, menu_row, menu_items(), entry, processing_normal_attr,
                            processing_highlight_attr(tk));
    if (entry == 0) {
      ui::close_window(tk);
      return false;
    }
    accept_destination_keys(tk, true);
    if (run_entry(ctx, params, entry)) {
      ui::close_window(tk);
      return true;
    }
  }
}

}  // namespace signals
