/*
 * Computes each output sample from the input sample at the same index, by a function chosen in the
 * menu, by the cosine or by the quantiser. Each entry obtains its destination and passes its
 * checks before it writes any sample. Most functions then go through map_current_sequence, which
 * reads the current slot and fills a cleared sequences[0]; the first eight instead overwrite
 * sequences[0] directly. Arithmetic is done on widened values and narrowed for storage in the
 * function and cosine entries.
 */
#include "signals/processing/sample_function_entries.h"

#include <cmath>

#include "common/cp437.h"
#include "signals/dsp/quantiser.h"
#include "ui/forms.h"
#include "ui/screen_text.h"

namespace signals {
namespace {

using common::operator""_cp;

// The destination prompt of entry k opens at row 12 + k, beside the menu.
constexpr int first_prompt_row = 12;

tipo_secuencia& current_sequence(sequence_context& ctx) {
  return ctx.seq.sequences[static_cast<std::size_t>(ctx.seq.current_slot)];
}

// Entries 1..8 rewrite the samples of sequences[0] where they are.
bool works_in_place(sample_function f) { return f <= sample_function::reciprocal; }

// Pre: the checks have passed. Clears sequences[0], gives it the current sequence's stretch
// and fills it with f of every defined sample of that sequence.
template <typename function>
void map_current_sequence(sequence_context& ctx, function f) {
  const tipo_secuencia& x = current_sequence(ctx);
  // This clears sequences[0], so x must be another record: current_slot may not be 0.
  tipo_secuencia& y = begin_samples(ctx);
  y.inicial = x.inicial;
  y.nmuestras = x.nmuestras;
  for (std::int32_t n = x.inicial; n < x.inicial + x.nmuestras; ++n)
    store_sample(y, n, f(fetch_sample(x, n)));
}

}  // namespace

bool apply_sample_function(sequence_context& ctx, sample_function f) {
  // Entry 1 prompts at row 13 and entry 11 at row 23, whose three-row window ends at row 25.
  if (!choose_destination(ctx, first_prompt_row + static_cast<int>(f), true)) return false;
  const auto value = [f](const common::complex& z) {
    return common::narrow(sample_function_value(f, common::widen(z)));
  };
  if (!works_in_place(f)) {
    map_current_sequence(ctx, value);
    return true;
  }
  // begin_samples would clear the very samples that are to be read, so this path does only its
  // repainting.
  ui::paint_window(ctx.tk, processing_normal_attr);
  tipo_secuencia& y = ctx.seq.sequences[0];
  // Overwriting is possible because each result depends on sample n alone and the stretch does not
  // change.
  for (std::int32_t n = y.inicial; n < y.inicial + y.nmuestras; ++n) store_sample(y, n, value(fetch_sample(y, n)));
  return true;
}

bool apply_cosine(sequence_context& ctx, processing_parameters& params) {
  ui::Toolkit& tk = ctx.tk;
  define_parameter_field(tk, 1, params.cosine_phase, 12, ui::real_exponent, ui::any_sign);
  ui::set_form_title(tk, "y[n]=cos(x[n]+Θ)"_cp, processing_title_attr);
  run_processing_form(tk, 30, 22, "/Fase Θ=τ·2π (-½≤τ≤½) :@·2π"_cp);
  take_parameter_field(tk, 1, params.cosine_phase);
  if (!form_complete(tk, 1)) return false;
  const long double tau = params.cosine_phase.value;
  // Both ends, -0.5 and 0.5, are accepted. Writing the test as a negated <= also refuses a NaN,
  // which a plain > 0.5 would let through.
  if (!is_defined(current_sequence(ctx)) || !(std::fabs(tau) <= 0.5L)) return refuse(tk);
  map_current_sequence(ctx, [tau](const common::complex& z) {
    return common::narrow(cosine_value(common::widen(z), tau));
  });
  return true;
}

bool apply_quantiser(sequence_context& ctx, processing_parameters& params) {
  ui::Toolkit& tk = ctx.tk;
  constexpr std::int16_t most_bits = 16;
  std::int16_t& bits = params.quantiser_bits;
  // The field edits params.quantiser_bits through the reference, so a refused value stays stored;
  // a negative one makes the field open empty next time.
  ui::define_field(tk, 1, &bits, 3, ui::integer16, true, bits < 0, ui::any_sign);
  define_parameter_field(tk, 2, params.dynamic_range, 12, ui::real_exponent, ui::non_negative);
  ui::define_field(tk, 3, &params.quantiser_choice, 0, ui::choice_field, false, false, ui::any_sign);
  run_processing_form(tk, 37, 21, "/Bits            :@\\/Margen dinámico :@\\/Secuencia@real/compleja@"_cp);
  if (ui::field_undefined(tk, 1)) bits = -1;
  take_parameter_field(tk, 2, params.dynamic_range);
  // Only the first two fields can be missing, since the choice field always opens with a text.
  if (!form_complete(tk, 2)) return false;
  const long double range = params.dynamic_range.value;
  // A negative count of bits is accepted by its field but makes no quantiser.
  if (!is_defined(current_sequence(ctx)) || range == 0 || bits < 1 || bits > most_bits) return refuse(tk);

  // With "real" the imaginary part is copied unchanged, not set to zero.
  const bool complex_parts = params.quantiser_choice != "real";
  const platform::dos_time now = tk.machine.clock.time_of_day();
  // Seeded once per run, before the first sample; the one generator is then passed by reference,
  // so its sequence continues from sample to sample.
  tk.machine.random.seed_from_time(now.hour, now.minute, now.second, now.hundredths);
  const quantiser q = make_quantiser(bits, range);
  common::Random& random = tk.machine.random;
  map_current_sequence(ctx, [&](const common::complex& z) {
    // The real part is quantised in its own statement so that it uses the generator before the
    // imaginary part.
    const common::real6 re = quantise(q, z.R, random);
    return common::complex{re, complex_parts ? common::real6(quantise(q, z.I, random)) : z.I};
  });
  return true;
}

}  // namespace signals
