/*
 * Supplies what a transform entry needs around its numeric core: a form for length and direction,
 * the samples of the current slot from index 0, and the writing of the result to sequences[0].
 * Samples are widened on reading and narrowed on storing, so the core works in the wider type
 * between the two.
 */
#include "signals/processing/transform_steps.h"

#include "signals/processing/processing_frame.h"
#include "signals/processing/transform_entries.h"
#include "ui/forms.h"
#include "ui/screen_text.h"

namespace signals {

transform_direction direction_of(std::string_view choice) {
  // The empty test comes before substr; an empty choice counts as inverse, like any text that does
  // not begin with D or d.
  const bool direct = !choice.empty() && ui::fold_upper(choice.substr(0, 1)) == "D";
  return direct ? transform_direction::direct : transform_direction::inverse;
}

bool run_length_and_direction_form(sequence_context& ctx, int column, int row,
                                   std::string_view form_text, std::int32_t& length,
                                   std::string& direction) {
  ui::Toolkit& tk = ctx.tk;
  define_parameter_field(tk, 1, length);
  ui::define_field(tk, 2, &direction, 0, ui::choice_field, false, false, ui::any_sign);
  run_processing_form(tk, column, row, form_text);
  take_parameter_field(tk, 1, length);
  return form_complete(tk, 1);
}

tipo_secuencia& current_sequence(sequence_context& ctx) {
  return ctx.seq.sequences[static_cast<std::size_t>(ctx.seq.current_slot)];
}

std::vector<common::xcomplex> read_from_zero(sequence_context& ctx, std::int32_t count) {
  tipo_secuencia& source = current_sequence(ctx);
  std::vector<common::xcomplex> samples(static_cast<std::size_t>(count));
  for (std::int32_t n = 0; n < count; ++n)
    samples[static_cast<std::size_t>(n)] = common::widen(get_sample(source, n));
  return samples;
}

void store_from_zero(sequence_context& ctx, const std::vector<common::xcomplex>& samples) {
  tipo_secuencia& work = ctx.seq.sequences[0];
  // A vector of 8 samples fills indices 0 to 7 and leaves nmuestras at 8.
  for (std::size_t n = 0; n < samples.size(); ++n)
    store_sample(work, static_cast<std::int32_t>(n), common::narrow(samples[n]));
  work.inicial = 0;
  work.nmuestras = static_cast<std::int32_t>(samples.size());
}

}  // namespace signals
