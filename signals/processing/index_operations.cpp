/*
 * Builds a rearranged copy of the current slot in sequences[0], with index_operation picking the
 * builder by menu item. Each builder first gets the destination key, from choose_destination for
 * the reversal and from a form for the others. It then checks the values and only after that lets
 * begin_samples clear sequences[0], so a refusal leaves the working record as it was. Samples are
 * read from the slot and not from sequences[0], which is why current_slot must not be 0 here.
 * Typed values stay in params and come back in the next form.
 */
#include "signals/processing/index_operations.h"

#include <cstdint>
#include <string>

#include "common/cp437.h"
#include "signals/dsp/index_moves.h"
#include "signals/dsp/periodic_extension.h"
#include "ui/forms.h"
#include "ui/numbers.h"

namespace signals {
namespace {

using common::operator""_cp;

constexpr int form_column = 20;

tipo_secuencia& current_sequence(sequence_context& ctx) {
  return ctx.seq.sequences[static_cast<std::size_t>(ctx.seq.current_slot)];
}

bool reverse(sequence_context& ctx) {
  if (!choose_destination(ctx, 12, false)) return false;
  reverse_indices(current_sequence(ctx), begin_samples(ctx));
  return true;
}

// Delay and circular shift: one form for the shared d, at the given row.
bool run_delay_form(sequence_context& ctx, processing_parameters& params, int row) {
  ui::Toolkit& tk = ctx.tk;
  // The delay may be negative, so no value can stand for "undefined" and the flag in params.delay
  // carries that state.
  define_parameter_field(tk, 1, params.delay, ui::any_sign);
  run_processing_form(tk, form_column, row, "Muestras de retardo :/@muestras");
  // Taken back before the test for a cancelled form, so that an emptied field marks the shared
  // delay undefined even when the form is abandoned.
  take_parameter_field(tk, 1, params.delay);
  if (!form_complete(tk, 1)) return false;
  return is_defined(current_sequence(ctx)) || refuse(tk);
}

bool delay(sequence_context& ctx, processing_parameters& params) {
  if (!run_delay_form(ctx, params, 13)) return false;
  delay_samples(current_sequence(ctx), begin_samples(ctx), params.delay.value);
  return true;
}

bool circular_shift(sequence_context& ctx, processing_parameters& params) {
  if (!run_delay_form(ctx, params, 14)) return false;
  rotate_samples(current_sequence(ctx), begin_samples(ctx), params.delay.value);
  return true;
}

bool periodicity(sequence_context& ctx, processing_parameters& params) {
  ui::Toolkit& tk = ctx.tk;
  // The start and the length belong to this form only: they open on the working record's.
  const tipo_secuencia& work = ctx.seq.sequences[0];
  std::int32_t start = work.inicial, length = work.nmuestras;
  define_parameter_field(tk, 1, params.period);
  ui::define_field(tk, 2, &start, 9, ui::integer32, true, false, ui::any_sign);
  // A length of zero or less opens the field empty, so a working record without samples proposes
  // no length.
  ui::define_field(tk, 3, &length, 9, ui::integer32, true, length <= 0, ui::non_negative);
  run_processing_form(tk, form_column, 15,
                      "/Periodo         :@muestras\\/Muestra inicial :@\\/Longitud        :@muestras");
  take_parameter_field(tk, 1, params.period);
  if (!form_complete(tk, 3)) return false;
  const std::int32_t period = params.period;
  // The last index written is start + length - 1: start 5 with length 10 ends at 14. The sum is
  // made in 64 bits so that it cannot wrap before it is compared with last_index.
  if (period < 1 || !is_defined(current_sequence(ctx)) || start < first_index || length < 0 ||
      std::int64_t{start} + length - 1 > last_index)
    return refuse(tk);

  // begin_samples repaints the top window, so it has to run before the progress window is opened.
  // That window closes by itself when progress goes out of scope.
  tipo_secuencia& y = begin_samples(ctx);
  progress_window progress(tk, 22, 15, 60, 17);
  periodic_extension(current_sequence(ctx), y, period, start, length, [&](std::int64_t remaining) {
    progress.write(3, "Quedan " + ui::int_text(remaining) + " periodos por calcular ");
  });
  return true;
}

// The number of zeros follows the factor (zeros = factor - 1) and the other way round; an
// empty field leaves both undefined.
std::int32_t linked_count(std::int32_t from, std::int32_t difference) {
  // Factor 4 gives 4 - 1 = 3 zeros, and 3 zeros give factor 4 back. Factor 0 gives -1, which is
  // undefined_count again.
  return from < 0 ? undefined_count : from + difference;
}

bool decimation(sequence_context& ctx, processing_parameters& params) {
  ui::Toolkit& tk = ctx.tk;
  define_parameter_field(tk, 1, params.decimation_factor);
  define_parameter_field(tk, 2, params.decimation_offset);
  ui::set_form_title(tk, "y[n]=x[n·N+M]"_cp, processing_title_attr);
  run_processing_form(tk, 22, 19, "/Diezmado por (N) :@\\/Subsecuencia (M) :@");
  take_parameter_field(tk, 1, params.decimation_factor);
  take_parameter_field(tk, 2, params.decimation_offset);
  // The link is renewed before the test for a cancelled form, because the field has already edited
  // the factor in place and the two counts must agree even after Escape.
  params.zero_count = linked_count(params.decimation_factor, -1);
  if (!form_complete(tk, 2)) return false;
  const std::int32_t factor = params.decimation_factor, offset = params.decimation_offset;
  // The offset picks one of the N interleaved subsequences: for N = 3 it may be 0, 1 or 2, and M =
  // 2 takes x[2], x[5], x[8] for n = 0, 1, 2.
  if (factor < 1 || offset < 0 || offset > factor - 1 || !is_defined(current_sequence(ctx))) return refuse(tk);
  decimate_samples(current_sequence(ctx), begin_samples(ctx), factor, offset);
  return true;
}

bool zero_interleaving(sequence_context& ctx, processing_parameters& params) {
  ui::Toolkit& tk = ctx.tk;
  define_parameter_field(tk, 1, params.zero_count);
  run_processing_form(tk, 27, 20, "Nº de ceros :/@"_cp);
  take_parameter_field(tk, 1, params.zero_count);
  params.decimation_factor = linked_count(params.zero_count, 1);
  if (!form_complete(tk, 1)) return false;
  // Typing factor 1 in the decimation form leaves 0 here; this form then opens showing 0, but
  // accepting it unchanged is refused.
  if (params.zero_count < 1 || !is_defined(current_sequence(ctx))) return refuse(tk);
  interleave_zeros(current_sequence(ctx), begin_samples(ctx), params.zero_count);
  return true;
}

}  // namespace

bool index_operation(sequence_context& ctx, processing_parameters& params, int item) {
  switch (item) {
    case 7: return reverse(ctx);
    case 8: return delay(ctx, params);
    case 9: return circular_shift(ctx, params);
    case 10: return periodicity(ctx, params);
    case 14: return decimation(ctx, params);
    case 15: return zero_interleaving(ctx, params);
    // Clearing the flag keeps an exit key left by an earlier form from passing for a destination.
    default: ctx.tk.menu.form_key_exit = false; return false;
  }
}

}  // namespace signals
