/*
 * Solves a second-order recurrence from two typed initial values and leaves the result in
 * sequences[0]. The eight fields are bound to params, the form runs, and empty fields are taken
 * back whether it was accepted or cancelled, so the next opening shows the same entries. The work
 * sequence changes only once form_complete and the range checks have passed: it is cleared, filled
 * with real samples from m on, and given its length and comment by finish_samples.
 */
#include "signals/generation/difference_equation.h"

#include <string>

#include "common/cp437.h"
#include "signals/dsp/difference_recursion.h"
#include "signals/generation/generation_frame.h"
#include "signals/generation/generation_parameters.h"
#include "ui/forms.h"
#include "ui/messages.h"
#include "ui/numbers.h"
#include "ui/windows.h"

namespace signals {
namespace {

using common::operator""_cp;

constexpr int form_column = 8, form_row = 9, field_count = 8;
constexpr int maximum_length = 512;
constexpr std::uint8_t title_attr = 15;

std::string form_text() {
  return "/Longitud (≤"_cp + ui::int_text(maximum_length) +
         ") :@muestras\\/Posición (m)    : Muestra@\\/Duración        :@muestras\\"_cp
         "/a               :@\\/b               :@\\/c               :@\\"
         "/y[m]            :@\\/y[m+1]          :@";
}

}  // namespace

bool difference_equation(sequence_context& ctx, generation_parameters& params) {
  ui::Toolkit& tk = ctx.tk;
  // The order must follow the last five lines of form_text, because entry 4 + k edits reals[k]; k
  // = 3 is entry 7, the y[m] line.
  flagged_real* const reals[] = {&params.a, &params.b, &params.c, &params.y_m, &params.y_m1};
  define_parameter_field(tk, 1, params.length);
  define_parameter_field(tk, 2, params.position);
  define_parameter_field(tk, 3, params.duration);
  for (int k = 0; k < 5; ++k) define_parameter_field(tk, 4 + k, *reals[k], 12, ui::real_exponent, ui::any_sign);
  ui::set_form_title(tk, "y[n-m]=a·y[n-m-1]+b·y[n-m-2]+c"_cp, title_attr);
  ui::run_form(tk, form_column, form_row, form_text(), 1, generation_normal_attr, generation_highlight_attr(tk));
  ui::close_window(tk);
  take_parameter_field(tk, 1, params.length);
  take_parameter_field(tk, 2, params.position);
  take_parameter_field(tk, 3, params.duration);
  for (int k = 0; k < 5; ++k) take_parameter_field(tk, 4 + k, *reals[k]);
  if (!form_complete(tk, field_count)) return false;

  const std::int32_t length = params.length, position = params.position, duration = params.duration;
  // The position check must pass before the duration check means anything. It also refuses zero
  // and negative lengths, which length_valid accepts.
  if (!length_valid(length) || !position_valid(position, length) ||
      !duration_valid(duration, position, length))
    return refuse(tk);

  const difference_solution solution =
      solve_difference_equation(params.a.value, params.b.value, params.c.value, params.y_m.value,
                                params.y_m1.value, duration);
  // No pop-up lies under this form, so there are no menu rows to repaint.
  tipo_secuencia& work = ctx.seq.sequences[0];
  clear_samples(work);
  // y[m+1] is stored even for a one-sample duration, one place past the others.
  for (std::size_t k = 0; k < solution.y.size(); ++k)
    put_sample(work, position + static_cast<std::int32_t>(k), {common::real6(solution.y[k]), common::real6()});
  finish_samples(ctx, length, "Secuencia generada por ecuación en diferencias de "_cp + ui::int_text(duration) +
                                  " muestras");
  // The samples that ran past the 6-byte range stand at +-1e38; the user is told so.
  if (solution.diverged) ui::show_message(tk, ui::message::divergent);
  return true;
}

}  // namespace signals
