#include "signals/generation/generation_command.h"

#include "platform/bios_keys.h"
#include "signals/editor/sequence_editor.h"
#include "signals/generation/difference_equation.h"
#include "signals/generation/impulse_responses.h"
#include "signals/generation/windows.h"

namespace signals {
namespace {

// F1..F4 name the slots 1..4.
constexpr int first_destination_key = platform::scan::f1, destination_count = 4;

void set_destination_keys(ui::Toolkit& tk) {
  tk.menu.form_ext_exit_keys.reset();
  for (int k = 0; k < destination_count; ++k) tk.menu.form_ext_exit_keys.set(first_destination_key + k);
}

bool run_item(sequence_context& ctx, generation_parameters& params, int item) {
  switch (item) {
    case 1: return signal_menu(ctx, params);
    case 2: return impulse_response_menu(ctx, params);
    case 3: return window_menu(ctx, params);
    case 4: return difference_equation(ctx, params);
    case 5: return edit_sequence(ctx, params);
    default: return false;
  }
}

}  // namespace

void generation_command(sequence_context& ctx, generation_parameters& params, int item) {
  set_destination_keys(ctx.tk);
  const bool built = run_item(ctx, params, item);
  const int destination = ctx.tk.menu.form_key - first_destination_key + 1;
  // A built sequence always ends with one of the destination keys; the range test keeps a
  // stray key from naming a slot that does not exist.
  if (built && ctx.tk.menu.form_key_exit && destination >= 1 && destination <= destination_count) {
    if (item != 5) {
      tipo_secuencia& work = ctx.seq.sequences[0];
      work.lim_ini = 0;
      work.lim_fin = work.nmuestras - 1;
      work.lim_ini_indef = false;
      work.lim_fin_indef = false;
    }
    store_result_in_slot(ctx, destination);
  }
  ctx.tk.menu.form_ext_exit_keys.reset();
}

}  // namespace signals
