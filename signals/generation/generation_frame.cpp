/*
 * Holds the steps shared by the generators, from the pop-up to the finished sequence.
 * run_generator_menu calls the chosen generator until one returns true, while begin_samples and
 * finish_samples bracket the writing of samples into sequences[0]. run_linked_form keeps pulsation
 * and frequency in agreement by writing through the pointers stored in tk.fields, so both fields
 * of a pair must be defined before it runs and their values must stay in place until it ends.
 */
#include "signals/generation/generation_frame.h"

#include <algorithm>

#include "common/cp437.h"
#include "ui/forms.h"
#include "ui/messages.h"
#include "ui/numbers.h"
#include "ui/pop_up.h"
#include "ui/screen_text.h"
#include "ui/windows.h"

namespace signals {

using common::operator""_cp;

namespace {

constexpr std::int32_t maximum_length = 512;
constexpr std::size_t comment_capacity = 78;

long double two_pi() { return 2 * common::real6_pi(); }

// A backslash separates two fields and none follows the last, hence the extra one: the low-pass
// form has two separators and three fields.
int form_field_count(std::string_view form_text) {
  return static_cast<int>(std::count(form_text.begin(), form_text.end(), '\\')) + 1;
}

// The field edited last, given the one run_form_step continues at after auto-advance
// (which wraps from the last field to the first).
int edited_field(int continue_at, int field_count) {
  // With five fields, continuing at 4 means field 3 was edited, and continuing at 1 means field 5.
  return continue_at == 1 ? field_count : continue_at - 1;
}

// Both entries must hold real6 pointers. An emptied frequency only marks the pulsation undefined
// and leaves its old number; a frequency of 0.25 gives about 1.5708.
void set_pulsation_from_frequency(ui::Toolkit& tk, const linked_pulsation& link) {
  ui::form_field& pulsation = tk.fields[link.field];
  const ui::form_field& frequency = tk.fields[link.field + 1];
  pulsation.undefined = frequency.undefined;
  if (!frequency.undefined)
    *std::get<common::real6*>(pulsation.value_ref) =
        two_pi() * static_cast<long double>(*std::get<common::real6*>(frequency.value_ref));
}

// The frequency is the value that outlives the form, so a typed pulsation reaches the parameters
// only through this write.
void set_frequency_from_pulsation(ui::Toolkit& tk, const linked_pulsation& link) {
  const ui::form_field& pulsation = tk.fields[link.field];
  ui::form_field& frequency = tk.fields[link.field + 1];
  frequency.undefined = pulsation.undefined;
  if (!pulsation.undefined) {
    const long double w = *std::get<common::real6*>(pulsation.value_ref);
    *std::get<common::real6*>(frequency.value_ref) = static_cast<float>(w / two_pi());
  }
}

}  // namespace

std::uint8_t generation_highlight_attr(const ui::Toolkit& tk) { return tk.colours[2]; }

std::string length_form_line() {
  return "Longitud (≤"_cp + ui::int_text(maximum_length) + ") :/@muestras\\";
}

// Zero and negative lengths pass. A form with a position refuses them later, since no m satisfies
// 0 <= m < L; a form without one must cope with having no samples.
bool length_valid(std::int32_t length) { return length >= -maximum_length && length <= maximum_length; }

bool position_valid(std::int32_t position, std::int32_t length) {
  return position >= 0 && position < length;
}

// Expects a position already checked against length, which makes the upper bound at least 1.
bool duration_valid(std::int32_t duration, std::int32_t position, std::int32_t length) {
  return duration >= 1 && duration <= length - position;
}

bool run_generator_menu(sequence_context& ctx, generation_parameters& params, int column,
                        int row, std::string_view items, std::span<const generator> generators,
                        int& last_choice) {
  // The menu window stays open while a generator runs and is closed on both ways out, so the
  // caller has nothing to close.
  for (;;) {
    const int choice = ui::pop_up_menu(ctx.tk, column, row, items, last_choice,
                                       generation_normal_attr, generation_highlight_attr(ctx.tk));
    if (choice == 0) {
      ui::close_window(ctx.tk);
      return false;
    }
    last_choice = choice;
    // Choices count from 1 and the span from 0. A choice beyond the span runs nothing and, like a
    // generator returning false, leads back to the menu.
    if (static_cast<std::size_t>(choice) <= generators.size() &&
        generators[static_cast<std::size_t>(choice) - 1](ctx, params)) {
      ui::close_window(ctx.tk);
      return true;
    }
  }
}

// The generator must have closed its own form first, otherwise that window would be the one
// painted.
tipo_secuencia& begin_samples(sequence_context& ctx) {
  ui::paint_window(ctx.tk, generation_normal_attr);
  tipo_secuencia& work = ctx.seq.sequences[0];
  clear_samples(work);
  return work;
}

void finish_samples(sequence_context& ctx, std::int32_t length, std::string_view comment) {
  tipo_secuencia& work = ctx.seq.sequences[0];
  work.nmuestras = length;
  work.inicial = 0;
  work.comentario = comment.substr(0, std::min(comment.size(), comment_capacity));
}

void define_pulsation_field(ui::Toolkit& tk, linked_pulsation& link, const sentinel_real& frequency,
                            int sign_rule) {
  const bool undefined = frequency.undefined();
  link.pulsation = undefined ? 0.0L : two_pi() * static_cast<long double>(frequency.value);
  ui::define_field(tk, link.field, &link.pulsation, 12, ui::real_exponent, true, undefined,
                   sign_rule);
}

void run_linked_form(ui::Toolkit& tk, int column, int row, std::string_view form_text,
                     std::span<linked_pulsation> links) {
  const int field_count = form_field_count(form_text);
  int at = 1;
  while ((at = ui::run_form_step(tk, column, row, form_text, at, generation_normal_attr,
                                 generation_highlight_attr(tk))) != 0) {
    // With auto-advance the step returns the field to go to next, without it the field just
    // edited. For links at 2 and 4, edited = 3 updates field 2, and edited = 1 matches no pair.
    const int edited = tk.menu.auto_advance ? edited_field(at, field_count) : at;
    for (const linked_pulsation& link : links) {
      if (edited == link.field + 1) set_pulsation_from_frequency(tk, link);
      if (edited == link.field) set_frequency_from_pulsation(tk, link);
    }
  }
}

}  // namespace signals
