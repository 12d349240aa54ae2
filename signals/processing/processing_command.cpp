#include "signals/processing/processing_command.h"

#include "common/cp437.h"
#include "platform/bios_keys.h"
#include "signals/processing/index_operations.h"
#include "signals/processing/processing_operations.h"
#include "signals/processing/sample_functions.h"
#include "signals/processing/transform_entries.h"

namespace signals {
namespace {

using common::operator""_cp;

// F1..F4 name the slots 1..4.
constexpr int first_destination_key = platform::scan::f1, destination_count = 4;

void set_destination_keys(ui::Toolkit& tk) {
  tk.menu.form_ext_exit_keys.reset();
  for (int k = 0; k < destination_count; ++k) tk.menu.form_ext_exit_keys.set(first_destination_key + k);
}

bool run_entry(sequence_context& ctx, processing_parameters& params, const system_filter& filter,
               int item) {
  switch (item) {
    case 1: return linear_combination(ctx, params);
    case 2: return sequence_product(ctx, params);
    case 3: return linear_convolution(ctx, params);
    case 4: return system_filtering(ctx, filter);
    case 5: return median_filtering(ctx, params);
    case 6: return sample_functions(ctx, params);
    case 7:
    case 8:
    case 9:
    case 10:
    case 14:
    case 15: return index_operation(ctx, params, item);
    case 11: return fft_operation(ctx, params);
    case 12: return dft_operation(ctx, params);
    case 13: return linear_prediction(ctx, params);
    case 16: meter(ctx); return false;
    default: return false;
  }
}

// The result's plots show exactly its stretch, and its comment says where it came from.
void mark_result(tipo_secuencia& work) {
  work.lim_ini = work.inicial;
  work.lim_fin = work.inicial + work.nmuestras - 1;
  work.lim_ini_indef = false;
  work.lim_fin_indef = false;
  work.comentario.assign("Secuencia que ha pasado por tratamiento (comentario provisional)"_cp);
}

}  // namespace

void processing_command(sequence_context& ctx, processing_parameters& params,
                        const system_filter& filter, int item) {
  ui::Toolkit& tk = ctx.tk;
  set_destination_keys(tk);
  const bool built = run_entry(ctx, params, filter, item);
  const int destination = tk.menu.form_key - first_destination_key + 1;
  // A built result always ends with one of the destination keys; the range test keeps a
  // stray key from naming a slot that does not exist.
  if (built && tk.menu.form_key_exit && destination >= 1 && destination <= destination_count) {
    mark_result(ctx.seq.sequences[0]);
    store_result_in_slot(ctx, destination);
  } else {
    tk.menu.form_key_exit = false;
  }
  tk.menu.form_ext_exit_keys.reset();
}

}  // namespace signals
