// What every generator of the "Generación" command shares: its pop-up menu loop, the steps
// between its form and its samples, and the forms whose pulsation and frequency fields mirror
// each other.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "signals/generation/form_checks.h"
#include "signals/generation/generation_parameters.h"
#include "signals/sequence_context.h"

namespace signals {

// Attributes of the generators' pop-ups and forms.
inline constexpr std::uint8_t generation_normal_attr = 7;
std::uint8_t generation_highlight_attr(const ui::Toolkit& tk);

// The length line of the forms: "Longitud (≤512) :/@muestras\" (code page 437).
std::string length_form_line();

// Checks shared by the forms: -512 <= L <= 512; 0 <= m < L; 1 <= D <= L - m.
bool length_valid(std::int32_t length);
bool position_valid(std::int32_t position, std::int32_t length);
bool duration_valid(std::int32_t duration, std::int32_t position, std::int32_t length);

// A generator: builds its sequence in sequences[0] and tells whether it did.
using generator = bool (*)(sequence_context&, generation_parameters&);

// Pop-up of generators at (column, row): runs the chosen one and shows the menu again, on
// the same entry, until one succeeds (true, menu closed) or the menu is left with Escape
// (false, menu closed). last_choice is the entry highlighted first and the one chosen last.
bool run_generator_menu(sequence_context& ctx, generation_parameters& params, int column,
                        int row, std::string_view items, std::span<const generator> generators,
                        int& last_choice);

// After the checks: repaints the rows of the generators' pop-up (the top window) with the
// normal attribute and clears the store of sequences[0].
tipo_secuencia& begin_samples(sequence_context& ctx);
// nmuestras := length, inicial := 0 and the comment (cut to 78 characters) in sequences[0].
void finish_samples(sequence_context& ctx, std::int32_t length, std::string_view comment);

// One pulsation field (radians per sample) that mirrors the frequency field (cycles per
// sample) right after it in the same form.
struct linked_pulsation {
  int field;                 // form entry of the pulsation; field + 1 is the frequency
  common::real6 pulsation;   // the form-only value the field edits
};

// Defines the pulsation field, opening as 2π times the frequency parameter or empty when it
// is undefined: a real of width 12 in exponent form that may be left empty.
void define_pulsation_field(ui::Toolkit& tk, linked_pulsation& link, const sentinel_real& frequency,
                            int sign_rule);

// Runs the form from field 1 with run_form_step until it ends, keeping every linked pair
// consistent: an edited frequency sets its pulsation to 2π·f, an edited pulsation sets its
// frequency to w/(2π) rounded to single precision; an empty one empties the other.
void run_linked_form(ui::Toolkit& tk, int column, int row, std::string_view form_text,
                     std::span<linked_pulsation> links);

}  // namespace signals
