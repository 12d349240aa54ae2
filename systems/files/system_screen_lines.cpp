// The lines of the screen listing: 78 columns, the numbers right-aligned in their fields.
#include <algorithm>
#include <numbers>

#include "common/cp437.h"
#include "systems/files/system_listing.h"
#include "systems/files/system_listing_format.h"
#include "ui/numbers.h"
#include "ui/screen_text.h"

namespace systems {
namespace {

using common::operator""_cp;

// The 80 columns of the listing window less its two frame columns.
constexpr int screen_width = 78;
constexpr std::uint8_t single_rule = 196;
constexpr long double pi = std::numbers::pi_v<long double>;

std::string blanks(std::size_t n) { return std::string(n, ' '); }

// One passband or stopband row: both edges for the band types, then the attenuations shown,
// the one that defined the design in attribute 15.
struct band_row {
  std::string_view first_label, second_label;  // "  fp1 = ", "fp2 = "
  long double first_edge, second_edge;
  // When false, the second edge is left out and the attenuations move left into its place.
  bool second_shown;
  std::string_view first_attenuation_label, second_attenuation_label;  // "αp1 = ", "αp2 = "
  long double first_attenuation, second_attenuation;
  bool first_attenuation_shown, second_attenuation_shown;
  // screen_line has room for one bright span, so with both flags set the second would replace the
  // first. screen_heading passes at most one as true.
  bool first_bright, second_bright;
};

screen_line build_band_row(const band_row& row) {
  screen_line line;
  line.text = std::string(row.first_label) + exponent_digits(row.first_edge, 3) + "      ";
  if (row.second_shown) line.text += std::string(row.second_label) + exponent_digits(row.second_edge, 3) + "      ";
  const auto add_attenuation = [&line](std::string_view label, long double value, bool bright, std::string_view after) {
    const std::string text = std::string(label) + fixed_two(value) + " dB";
    if (bright) {
      // Columns count from 1 and the text is not yet appended: after 40 characters the span starts
      // at column 41. Sizes in bytes serve as columns because code page 437 uses one byte per
      // character.
      line.bright_from = static_cast<int>(line.text.size()) + 1;
      line.bright_length = static_cast<int>(text.size());
    }
    line.text += text + std::string(after);
  };
  if (row.first_attenuation_shown)
    add_attenuation(row.first_attenuation_label, row.first_attenuation, row.first_bright, "   ");
  if (row.second_attenuation_shown)
    add_attenuation(row.second_attenuation_label, row.second_attenuation, row.second_bright, "");
  return line;
}

std::string rule() { return ui::replicate(single_rule, screen_width); }

// A root as modulus and angle, 31 columns when both numbers fit: 14, three blanks, 14. The angle
// is in turns, so the callers add "·2π" after it.
std::string root_part(const common::complex& root) {
  return right_aligned(exponent_digits(root_modulus(root), 7), 14) + "   " +
         right_aligned(exponent_digits(root_turns(root), 7), 14);
}

}  // namespace

// The number of lines is fixed by the type: 12 for a standard type, 8 for the others.
// screen_listing relies on it, since it starts the pages at screen row 14 or 10 and overwrites the
// last of these lines, the zeros and poles heading, with the headings of later pages. A line added
// or dropped here needs the same change there.
std::vector<screen_line> screen_heading(const tipo_ficha_filtro& r, const iir_edge_marks& marks) {
  std::vector<screen_line> lines = {{"  Tipo de sistema : " + type_name(r.tipo)},
                                    {"  Aproximación    : "_cp + approximation_name(r.aproximacion)}};
  if (is_standard_type(r.tipo)) {
    const listed_specification parts = listed_parts(r);
    const attenuation_field defining = defining_attenuation(r, marks);
    const std::string ap1 = "αp1 = "_cp, ap2 = "αp2 = "_cp, aa1 = "αa1 = "_cp, aa2 = "αa2 = "_cp;
    lines.push_back({rule()});
    lines.push_back({"  Especificaciones del sistema :  "});
    lines.push_back({});
    // A row without data still goes in as an empty line, so the count stays at 12.
    lines.push_back(parts.fp1_line ? build_band_row({"  fp1 = ", "fp2 = ", r.fp1, r.fp2, parts.fp2_line, ap1, ap2,
                                                     r.ap1, r.ap2, parts.ap1, parts.ap2,
                                                     defining == attenuation_field::ap1,
                                                     defining == attenuation_field::ap2})
                                   : screen_line{});
    lines.push_back(parts.fa1_line ? build_band_row({"  fa1 = ", "fa2 = ", r.fa1, r.fa2, parts.fa2_line, aa1, aa2,
                                                     r.aa1, r.aa2, parts.aa1, parts.aa2,
                                                     defining == attenuation_field::aa1,
                                                     defining == attenuation_field::aa2})
                                   : screen_line{});
  } else {
    lines.push_back({"  Nº de bandas    : "_cp + ui::int_text(r.n_bandas)});
  }
  lines.push_back({rule()});
  lines.push_back({"  Factor constante de la función H(z)  K = "_cp + ui::scientific_text(r.K)});
  lines.push_back({"  Orden del sistema : " + ui::int_text(r.n)});
  lines.push_back({});
  lines.push_back({"    Ceros : " + two_columns(r.nceros) + "                               Polos : " +
                   ui::int_text(r.npolos)});
  return lines;
}

std::vector<std::string> screen_root_lines(const tipo_ficha_filtro& r) {
  const std::size_t zeros = zero_count(r), poles = pole_count(r);
  std::vector<std::string> lines;
  // The longer list sets the number of rows: 3 zeros and 5 poles give 5, with the left side blank
  // in rows 4 and 5. With neither, the result is empty.
  for (std::size_t i = 0; i < std::max(zeros, poles); ++i) {
    std::string line = i < zeros ? "  " + root_part(r.ceros[i]) + "·2π :"_cp : blanks(39);
    line += two_columns(static_cast<long long>(i + 1));
    if (i < poles) line += ": " + root_part(r.polos[i]) + "·2π"_cp;
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> screen_coefficient_lines(const tipo_ficha_filtro& r) {
  const std::size_t nnum = numerator_degree(r), nden = denominator_degree(r);
  std::vector<std::string> lines;
  // A polynomial of degree d has d + 1 coefficients, hence <= and numbering from 0. Degrees 2 and
  // 4 give rows 0 to 4, the numerator side blank in the last two.
  for (std::size_t i = 0; i <= std::max(nnum, nden); ++i) {
    const auto index = static_cast<long long>(i);
    // The blank filler matches the numerator's width, 4 + 2 + 2 + 15 + 20 = 43, so the denominator
    // stays in its column.
    std::string line = i <= nnum ? "    " + two_columns(index) + ": " +
                                       right_aligned(exponent_digits(r.num[i], 8), 15) + blanks(20)
                                 : blanks(43);
    if (i <= nden) line += "  " + two_columns(index) + ": " + right_aligned(exponent_digits(r.den[i], 8), 15);
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> screen_attenuation_zero_lines(const tipo_ficha_filtro& r) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < attenuation_zero_count(r); ++i) {
    const long double stored = r.ceros_at[i];
    // Zero is its own mirror image and gets no sign; both markers take two columns, so the numbers
    // stay aligned.
    lines.push_back("    " + two_columns(static_cast<long long>(i + 1)) + (stored == 0 ? ": " : ":±"_cp) +
                    right_aligned(exponent_digits(stored / pi, 8), 15) + "·2π  rads"_cp);
  }
  return lines;
}

}  // namespace systems
