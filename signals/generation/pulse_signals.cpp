// The impulse, the step and the three pulses: signals placed at position m of a sequence of
// length L, the pulses D samples long.
#include <cstdlib>
#include <string>

#include "common/cp437.h"
#include "signals/generation/elementary_signals.h"
#include "signals/generation/generation_frame.h"
#include "ui/forms.h"
#include "ui/numbers.h"
#include "ui/windows.h"

namespace signals {
namespace {

using common::operator""_cp;

constexpr int form_column = 16;

// Runs a form of fields L, m and, with_duration, D; true when it was accepted complete.
bool run_placement_form(ui::Toolkit& tk, generation_parameters& params, int row,
                        std::string_view text, bool with_duration) {
  // The field numbers follow the order of the lines in text, and each field is defined before the
  // form runs and taken back after its window closes. A new line in the form needs its number in
  // both groups of calls.
  define_parameter_field(tk, 1, params.length);
  define_parameter_field(tk, 2, params.position);
  if (with_duration) define_parameter_field(tk, 3, params.duration);
  ui::run_form(tk, form_column, row, text, 1, generation_normal_attr, generation_highlight_attr(tk));
  ui::close_window(tk);
  take_parameter_field(tk, 1, params.length);
  take_parameter_field(tk, 2, params.position);
  if (with_duration) take_parameter_field(tk, 3, params.duration);
  // The count must equal the number of fields defined above: three with the duration, two without
  // it.
  return form_complete(tk, with_duration ? 3 : 2);
}

// The length is tested first because the position is judged against it; with a bad length the
// second test is not reached.
bool placement_valid(const generation_parameters& params) {
  return length_valid(params.length) && position_valid(params.position, params.length);
}

// Sample k (0 .. duration - 1) of a pulse.
using pulse_shape = long double (*)(std::int32_t k, std::int32_t duration);

// Both arguments are ignored; they are there so that the function fits pulse_shape.
long double rectangular(std::int32_t, std::int32_t) { return 1; }

long double ramp(std::int32_t k, std::int32_t duration) {
  return static_cast<long double>(k + 1) / duration;
}

// Symmetric about the centre: one peak of 1 when the duration is odd, two equal centre
// samples when it is even; the values fall by equal steps towards the ends.
long double triangular(std::int32_t k, std::int32_t duration) {
  // Integer division makes half the index of the centre for an odd duration: 5 gives half = 2 and
  // the values 1/3, 2/3, 1, 2/3, 1/3. A duration of 1 gives the single value 1.
  const std::int32_t half = duration / 2;
  if (duration % 2 != 0) return 1 - static_cast<long double>(std::abs(k - half)) / (half + 1);
  // For an even duration the peak would fall between samples half - 1 and half, so both lie half a
  // step below 1. A duration of 4 gives step = 0.4 and the values 0.4, 0.8, 0.8, 0.4; the end
  // samples are one step above zero, as in the odd case.
  const long double step = 2.0L / (duration + 1);
  const std::int32_t distance = k < half ? half - 1 - k : k - half;
  return 1 - step / 2 - distance * step;
}

// The three pulses differ only in the form's row, the name and the shape function. The name is
// joined to the comment without conversion, so it must be plain ASCII or already in code page 437.
bool generate_pulse(sequence_context& ctx, generation_parameters& params, int row,
                    std::string_view name, pulse_shape shape) {
  static const std::string text =
      length_form_line() + "Posición del pulso :/ Muestra@\\Duración del pulso :/@muestras"_cp;
  if (!run_placement_form(ctx.tk, params, row, text, true)) return false;
  const std::int32_t length = params.length, m = params.position, duration = params.duration;
  // All checks come before begin_samples, so a refused form has not started a result. They also
  // keep the duration from being zero when the shapes divide by it.
  if (!placement_valid(params) || !duration_valid(duration, m, length)) return refuse(ctx.tk);
  tipo_secuencia& x = begin_samples(ctx);
  // The shape counts from 0 while the sequence counts from m: with m = 10 and a duration of 4, k =
  // 0 to 3 fills samples 10 to 13.
  for (std::int32_t k = 0; k < duration; ++k)
    put_sample(x, m + k, {common::real6(shape(k, duration)), common::real6()});
  finish_samples(ctx, length,
                 std::string(name) + " de " + ui::int_text(duration) +
                     " muestras a partir de la posición n="_cp + ui::int_text(m));
  return true;
}

}  // namespace

bool generate_impulse(sequence_context& ctx, generation_parameters& params) {
  static const std::string text =
      "Longitud de la secuencia  :/@muestras\\Posición del impulso (m)  :/ Muestra@"_cp;
  if (!run_placement_form(ctx.tk, params, 8, text, false)) return false;
  if (!placement_valid(params)) return refuse(ctx.tk);
  tipo_secuencia& x = begin_samples(ctx);
  // One sample is put; the length of the sequence is given separately to finish_samples.
  put_sample(x, params.position, {common::real6(1.0L), common::real6()});
  finish_samples(ctx, params.length, "Impulso unidad δ[n-m] con m="_cp + ui::int_text(params.position));
  return true;
}

bool generate_step(sequence_context& ctx, generation_parameters& params) {
  static const std::string text =
      "Longitud de la secuencia :/@muestras\\Inicio del escalón (m)   :/ Muestra@"_cp;
  if (!run_placement_form(ctx.tk, params, 9, text, false)) return false;
  if (!placement_valid(params)) return refuse(ctx.tk);
  tipo_secuencia& x = begin_samples(ctx);
  // The step has no duration of its own and runs to the end of the sequence: a length of 8 with m
  // = 5 puts ones at 5, 6 and 7.
  for (std::int32_t n = params.position; n < params.length; ++n)
    put_sample(x, n, {common::real6(1.0L), common::real6()});
  finish_samples(ctx, params.length,
                 "Escalón a partir de la posición m="_cp + ui::int_text(params.position));
  return true;
}

bool generate_rectangular_pulse(sequence_context& ctx, generation_parameters& params) {
  return generate_pulse(ctx, params, 10, "Pulso rectangular", rectangular);
}

bool generate_triangular_pulse(sequence_context& ctx, generation_parameters& params) {
  return generate_pulse(ctx, params, 11, "Pulso triangular", triangular);
}

bool generate_ramp_pulse(sequence_context& ctx, generation_parameters& params) {
  return generate_pulse(ctx, params, 12, "Pulso en rampa", ramp);
}

}  // namespace signals
