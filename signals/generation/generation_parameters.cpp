/*
 * Ties each kind of parameter to a form entry and turns an empty entry back into that kind's
 * undefined state. Between define and take the form writes through the parameter's address, so the
 * parameter must not move and take only has to deal with emptiness.
 */
#include "signals/generation/generation_parameters.h"

#include "ui/forms.h"

namespace signals {

void init_generation_parameters(generation_parameters& params) { params = generation_parameters{}; }

void define_parameter_field(ui::Toolkit& tk, int n, std::int32_t& param) {
  ui::define_field(tk, n, &param, 9, ui::integer32, true, param < 0, ui::non_negative);
}

void take_parameter_field(const ui::Toolkit& tk, int n, std::int32_t& param) {
  if (ui::field_undefined(tk, n)) param = undefined_count;
}

void define_parameter_field(ui::Toolkit& tk, int n, sentinel_real& param, int width, int kind,
                            int sign_rule) {
  ui::define_field(tk, n, &param.value, width, kind, true, param.undefined(), sign_rule);
}

void take_parameter_field(const ui::Toolkit& tk, int n, sentinel_real& param) {
  if (ui::field_undefined(tk, n)) param.make_undefined();
}

void define_parameter_field(ui::Toolkit& tk, int n, flagged_real& param, int width, int kind,
                            int sign_rule) {
  ui::define_field(tk, n, &param.value, width, kind, true, param.undefined, sign_rule);
}

// Assigned both ways, since typing a number does not clear the flag: a, undefined at start,
// becomes defined here.
void take_parameter_field(const ui::Toolkit& tk, int n, flagged_real& param) {
  param.undefined = ui::field_undefined(tk, n);
}

}  // namespace signals
