// "Límites": the stretch a plot shows, the user limits of its value ranges and its style.
#include <cstdint>
#include <string>

#include "common/cp437.h"
#include "graphics/sequence_plots/sequence_plot.h"
#include "graphics/system_plots/space_form.h"
#include "ui/forms.h"

namespace graphics {
namespace {

using common::operator""_cp;

constexpr int form_column = 41, form_row = 9;
constexpr int index_width = 6, limit_width = 12;

// The prompts stand in the order of the field numbers that limits_form defines, 1 to 8; moving one
// means renumbering its field. The two variants differ only in a blank before the style choice.
std::string form_text(bool comparing) {
  return "/Primera muestra :@\\/Ultima muestra  :@\\Máximo parte real (≥0) :/@\\Mínimo parte real (≤0) :/@\\"
         "Máximo parte imaginaria (≥0) :/@\\Mínimo parte imaginaria (≤0) :/@\\Máximo módulo (≥0) :/@\\"_cp +
         (comparing ? "/Muestras como @líneas/puntos@"_cp : "/Muestras como@líneas/puntos@"_cp);
}

// The limit fields, and how an empty one is stored: -1 for a maximum, +1 for a minimum.
struct limit_field {
  common::real6 signals::tipo_secuencia::*member;
  bool maximum;
};
// Entry k is form field k + 3, so this order has to match the prompts in form_text.
constexpr limit_field limit_fields[] = {
    {&signals::tipo_secuencia::lim_max_real, true},  {&signals::tipo_secuencia::lim_min_real, false},
    {&signals::tipo_secuencia::lim_max_imag, true},  {&signals::tipo_secuencia::lim_min_imag, false},
    {&signals::tipo_secuencia::lim_max_mod, true},
};
constexpr int first_limit_field = 3;

// The sign alone marks an empty limit; 0 is a defined value for a maximum as well as for a
// minimum.
bool limit_undefined(long double value, bool maximum) { return maximum ? value < 0 : value > 0; }

// The part of a record that the form can change, apart from its samples, so that limits can be
// saved or moved between records without touching the signal.
struct shown_limits {
  std::int32_t lim_ini, lim_fin;
  bool lim_ini_indef, lim_fin_indef;
  common::real6 limits[std::size(limit_fields)];
};

shown_limits limits_of(const signals::tipo_secuencia& seq) {
  shown_limits s{seq.lim_ini, seq.lim_fin, seq.lim_ini_indef, seq.lim_fin_indef, {}};
  for (std::size_t k = 0; k < std::size(limit_fields); ++k) s.limits[k] = seq.*limit_fields[k].member;
  return s;
}

// Copies the undefined flags together with the indices, as an index means nothing without its
// flag.
void put_limits(signals::tipo_secuencia& seq, const shown_limits& s) {
  seq.lim_ini = s.lim_ini;
  seq.lim_fin = s.lim_fin;
  seq.lim_ini_indef = s.lim_ini_indef;
  seq.lim_fin_indef = s.lim_fin_indef;
  for (std::size_t k = 0; k < std::size(limit_fields); ++k) seq.*limit_fields[k].member = s.limits[k];
}

}  // namespace

void limits_form(graphics_context& ctx, bool comparing) {
  ui::Toolkit& tk = ctx.tk;
  signals::tipo_secuencia& work = ctx.seq.sequences[0];
  // Taken before the fields are defined, because fields 1 and 2 are bound to the record's own
  // lim_ini and lim_fin.
  const shown_limits before = limits_of(work);

  // The real limits are edited in this copy and reach the record only when the form is accepted.
  // The fields hold its address, so it must live until the form has been read.
  common::real6 values[std::size(limit_fields)];
  ui::define_field(tk, 1, &work.lim_ini, index_width, ui::integer32, true, work.lim_ini_indef, ui::any_sign);
  ui::define_field(tk, 2, &work.lim_fin, index_width, ui::integer32, true, work.lim_fin_indef, ui::any_sign);
  for (std::size_t k = 0; k < std::size(limit_fields); ++k) {
    const limit_field& field = limit_fields[k];
    values[k] = work.*field.member;
    // A stored -1 maximum or +1 minimum is shown as an empty field instead of as a number, and the
    // sign rule keeps the user from typing one.
    ui::define_field(tk, first_limit_field + static_cast<int>(k), &values[k], limit_width, ui::real_exponent, true,
                     limit_undefined(values[k], field.maximum), field.maximum ? ui::non_negative : ui::non_positive);
  }
  const int style_field = first_limit_field + static_cast<int>(std::size(limit_fields));
  // The style belongs to the program's plot state, not to a record, so it holds for every later
  // plot and put_limits does not carry it.
  ui::define_field(tk, style_field, &ctx.plots.plot_style, 0, ui::choice_field, false, false, ui::any_sign);

  const std::string text = form_text(comparing);
  const bool accepted = run_space_form(tk, text, form_column, form_row);

  if (!accepted) {
    // In a comparison the limits cover several sequences and match no single slot, so the saved
    // copy goes back; otherwise the current slot is the source.
    put_limits(work, comparing ? before : limits_of(ctx.seq.sequences[ctx.seq.current_slot]));
    return;
  }
  work.lim_ini_indef = ui::field_undefined(tk, 1);
  work.lim_fin_indef = ui::field_undefined(tk, 2);
  for (std::size_t k = 0; k < std::size(limit_fields); ++k) {
    const limit_field& field = limit_fields[k];
    const bool empty = ui::field_undefined(tk, first_limit_field + static_cast<int>(k));
    // An emptied maximum is stored as -1 and an emptied minimum as +1, values that
    // apply_user_limits passes over in favour of the automatic range.
    work.*field.member = empty ? common::real6(field.maximum ? -1 : 1) : values[k];
  }
  if (comparing) return;
  // Comes after the flags and limits have been settled in the working record, so the slot receives
  // the finished set and the redraw shows it.
  put_limits(ctx.seq.sequences[ctx.seq.current_slot], limits_of(work));
  if (ctx.redraw_mode_screen) ctx.redraw_mode_screen();
}

}  // namespace graphics
