/*
 * Lets the user choose one of four data windows and builds it at a given position of a sequence.
 * The menu works with instances of window_generator, each of which passes its row of the forms
 * table to generate_window. There the form is read and checked, and a high Kaiser beta confirmed,
 * before any sample is started; window_shape then supplies the values. The forms table, the
 * generators array and the menu string share one order, so a new window must take the same place
 * in all three.
 */
#include "signals/generation/windows.h"

#include <array>
#include <string>
#include <vector>

#include "common/cp437.h"
#include "signals/dsp/window_shapes.h"
#include "signals/generation/generation_frame.h"
#include "signals/generation/generation_parameters.h"
#include "signals/generation/kaiser_warning.h"
#include "ui/decimal_text.h"
#include "ui/forms.h"
#include "ui/numbers.h"
#include "ui/screen_text.h"
#include "ui/windows.h"

namespace signals {
namespace {

using common::operator""_cp;

constexpr int menu_column = 13, menu_row = 7, form_column = 17;
// Above this beta the window asks before it is computed.
constexpr long double recommended_beta_limit = 6;

// Holds what differs between the windows outside the calculation itself; row is where the form
// opens, one lower for each entry.
struct window_form {
  window_kind kind;
  int row;
  const char* name;  // UTF-8, the comment's words after "Ventana "
};

constexpr std::array<window_form, 4> forms{{
    {window_kind::rectangular, 9, "rectangular"},
    {window_kind::hamming, 10, "de Hamming"},
    {window_kind::blackman, 11, "de Blackman"},
    {window_kind::kaiser, 12, "de Kaiser"},
}};

std::string form_text(window_kind kind) {
  std::string text = length_form_line() + "Posición :/ Muestra@\\Duración :/@muestras"_cp;
  if (kind == window_kind::kaiser) text += "\\/ß =@"_cp;
  return text;
}

// The name is plain UTF-8 and is converted here, while the literals are converted by their suffix.
// Beta is read for the Kaiser window only, so the other kinds may pass any value.
std::string comment_text(const window_form& form, std::int32_t duration, std::int32_t position,
                         long double beta) {
  std::string comment = "Ventana "_cp + common::utf8_to_cp437(form.name) + " de " + ui::int_text(duration) +
                        " muestras a partir de la posición n="_cp + ui::int_text(position);
  if (form.kind == window_kind::kaiser) comment += " con ß="_cp + ui::fixed_text(beta, 4);
  return comment;
}

bool generate_window(sequence_context& ctx, generation_parameters& params, const window_form& form) {
  ui::Toolkit& tk = ctx.tk;
  const bool kaiser = form.kind == window_kind::kaiser;
  define_parameter_field(tk, 1, params.length);
  define_parameter_field(tk, 2, params.position);
  define_parameter_field(tk, 3, params.duration);
  // Field 4 exists only for the Kaiser window. The same condition governs its definition, its
  // taking back and the count given to form_complete, and the three must agree.
  if (kaiser) define_parameter_field(tk, 4, params.kaiser_beta, 6, ui::real_fixed, ui::non_negative);
  ui::run_form(tk, form_column, form.row, form_text(form.kind), 1, generation_normal_attr,
               generation_highlight_attr(tk));
  ui::close_window(tk);
  take_parameter_field(tk, 1, params.length);
  take_parameter_field(tk, 2, params.position);
  take_parameter_field(tk, 3, params.duration);
  if (kaiser) take_parameter_field(tk, 4, params.kaiser_beta);
  if (!form_complete(tk, kaiser ? 4 : 3)) return false;

  const std::int32_t length = params.length, position = params.position, duration = params.duration;
  if (!length_valid(length) || !position_valid(position, length) ||
      !duration_valid(duration, position, length))
    return refuse(tk);
  // For the other windows this is just what the parameters hold; it is neither checked nor shown
  // in their comment.
  const long double beta = params.kaiser_beta.value;
  if (kaiser) {
    // The field accepts 0 as non-negative, so zero has to be refused here.
    if (!(beta > 0)) return refuse(tk);
    ui::paint_window(tk, generation_normal_attr);
    // A beta of exactly 6 passes without a question, while 6.5 asks. A refusal returns before
    // begin_samples, so no result has been started.
    if (beta > recommended_beta_limit && !confirm_kaiser_beta(tk)) return false;
  }

  tipo_secuencia& work = begin_samples(ctx);
  // The values are indexed from 0 whatever the position: with position 20 and a duration of 5,
  // w[0] goes to sample 20 and w[4] to sample 24.
  const std::vector<long double> w = window_shape(form.kind, duration, beta);
  for (std::int32_t k = 0; k < duration; ++k)
    put_sample(work, position + k, {common::real6(w[static_cast<std::size_t>(k)]), common::real6()});
  finish_samples(ctx, length, comment_text(form, duration, position, beta));
  return true;
}

// A generator takes only the context and the parameters, so the table index is fixed at compile
// time, giving each window its own function. The index counts from 0, whereas last_choice starts
// from 1.
template <std::size_t entry>
bool window_generator(sequence_context& ctx, generation_parameters& params) {
  return generate_window(ctx, params, forms[entry]);
}

constexpr std::array<generator, 4> generators{window_generator<0>, window_generator<1>, window_generator<2>,
                                              window_generator<3>};

}  // namespace

bool window_menu(sequence_context& ctx, generation_parameters& params) {
  // The variable is local, so each call of the menu starts again on the first entry.
  int last_choice = 1;
  return run_generator_menu(ctx, params, menu_column, menu_row,
                            "Rectangular\\De Hamming\\De Blackman\\De Kaiser", generators, last_choice);
}

}  // namespace signals
