// Item 8 of "Gráficos": the plot limits of the current system.
#include <cstdint>
#include <string>

#include "common/cp437.h"
#include "graphics/system_plots/space_form.h"
#include "graphics/system_plots/system_graphics.h"
#include "ui/forms.h"

namespace graphics {
namespace {

using common::operator""_cp;
using systems::tipo_ficha_filtro;

constexpr int form_column = 50, form_row = 3;
constexpr int real_width = 12, index_width = 6;

std::string form_text() {
  return "Frecuencia desde :/@\\hasta :/@\\Atenuación desde (≤0):/ @dB\\hasta (Banda paso):/ @dB\\"
         "hasta (Banda aten):/ @dB\\Módulo (Banda paso):/ 0 -@\\Módulo (Banda aten):/ 0 -@\\"
         "Semieje diagrama:/ ±j·@\\Inicio h[n]:/@\\Fin h[n]:/@"_cp;
}

// The real limits in the order of the form, and their undefined side: lima0 is undefined
// above 0 (and stored as +1), every other one below 0 (stored as -1).
struct real_limit {
  // A pointer to member lets the same loops load and store every real limit.
  common::real6 tipo_ficha_filtro::*member;
  bool undefined_above;
};
// Row k belongs to form field k + 1, and the rows follow the first eight @ marks of form_text. A
// row added or moved here needs the same change in the text.
constexpr real_limit real_limits[] = {
    {&tipo_ficha_filtro::limf0, false}, {&tipo_ficha_filtro::limf, false},  {&tipo_ficha_filtro::lima0, true},
    {&tipo_ficha_filtro::limap, false}, {&tipo_ficha_filtro::limaa, false}, {&tipo_ficha_filtro::limmp, false},
    {&tipo_ficha_filtro::limma, false}, {&tipo_ficha_filtro::semieje, false},
};
constexpr int real_count = static_cast<int>(std::size(real_limits));
// The eight real limits take fields 1..8, so the two impulse response indices are fields 9 and 10.
constexpr int first_index_field = real_count + 1;

// Zero counts as defined on both sides, so a limit of exactly 0 is kept as a value.
bool undefined(long double value, bool undefined_above) { return undefined_above ? value > 0 : value < 0; }

}  // namespace

void system_limits_form(system_plot_context& ctx) {
  ui::Toolkit& tk = ctx.tk;
  tipo_ficha_filtro& r = ctx.sys.current;

  // The fields work on these local copies and not on the record, so leaving on Esc needs no
  // undoing.
  common::real6 reals[std::size(real_limits)];
  for (int k = 0; k < real_count; ++k) {
    const real_limit& limit = real_limits[k];
    reals[k] = r.*limit.member;
    // A limit that holds its marker starts as an undefined field, and the sign rule matches the
    // limit: lima0 takes values up to 0, the others from 0 up.
    ui::define_field(tk, k + 1, &reals[k], real_width, ui::real_exponent, true,
                     undefined(reals[k], limit.undefined_above),
                     limit.undefined_above ? ui::non_positive : ui::non_negative);
  }
  std::int32_t first = r.Rpta_Imp_Ini, last = r.Rpta_Imp_Fin;
  ui::define_field(tk, first_index_field, &first, index_width, ui::integer32, true, first < 0, ui::non_negative);
  ui::define_field(tk, first_index_field + 1, &last, index_width, ui::integer32, true, last < 0, ui::non_negative);

  const std::string text = form_text();
  const bool accepted = run_space_form(tk, text, form_column, form_row);
  // Nothing has been written to the record yet, so all ten limits keep their old values.
  if (!accepted) return;
  for (int k = 0; k < real_count; ++k) {
    const real_limit& limit = real_limits[k];
    // An undefined field stores its marker whatever the local copy holds: +1 for lima0, -1 for
    // limap. Both lie on the side that undefined() tests, so the next opening recognises them.
    r.*limit.member = ui::field_undefined(tk, k + 1) ? common::real6(limit.undefined_above ? 1 : -1) : reals[k];
  }
  r.Rpta_Imp_Ini = ui::field_undefined(tk, first_index_field) ? -1 : first;
  r.Rpta_Imp_Fin = ui::field_undefined(tk, first_index_field + 1) ? -1 : last;
}

}  // namespace graphics
