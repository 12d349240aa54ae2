// "Filtrado" and "Mediana": the entries that run a filter over the current sequence.
#include "signals/processing/processing_operations.h"

#include "signals/dsp/sequence_arithmetic.h"
#include "ui/forms.h"
#include "ui/messages.h"

namespace signals {
namespace {

// Returns a reference into the stored array, so changes made through it reach the slot itself. The
// slot number is not checked here and must be a valid index.
tipo_secuencia& current_sequence(sequence_context& ctx) {
  return ctx.seq.sequences[static_cast<std::size_t>(ctx.seq.current_slot)];
}

}  // namespace

// The filter is tested first, so without a valid system the user sees the message and is not asked
// for a destination.
bool system_filtering(sequence_context& ctx, const system_filter& filter) {
  if (!filter.valid) {
    ui::show_message(ctx.tk, ui::message::no_system);
    return false;
  }
  if (!choose_destination(ctx, 9, false)) return false;
  tipo_secuencia& y = begin_samples(ctx);
  progress_window progress(ctx.tk, 19, 9, 52, 11);
  // The callback receives a sample number from the filter and passes it to the progress window,
  // which stays alive until the function returns.
  filter_sequence(filter, current_sequence(ctx), y, [&progress](std::int32_t n) { progress.show_sample(n); });
  return true;
}

bool median_filtering(sequence_context& ctx, processing_parameters& params) {
  ui::Toolkit& tk = ctx.tk;
  define_parameter_field(tk, 1, params.median_order);
  run_processing_form(tk, 26, 9, "/Orden =@");
  take_parameter_field(tk, 1, params.median_order);
  if (!form_complete(tk, 1)) return false;
  tipo_secuencia& x = current_sequence(ctx);
  // An odd order has one middle value, such as the third of five; even orders, including 0, are
  // refused. Both checks come before begin_samples.
  if (!is_defined(x) || params.median_order % 2 == 0) return refuse(tk);
  median_sequence(x, params.median_order, begin_samples(ctx));
  return true;
}

}  // namespace signals
