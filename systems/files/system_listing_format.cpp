/*
 * Supplies the number forms, code names and display choices from which the listings of a system
 * are built. The functions keep no changing state and work from their arguments. Which edges and
 * attenuations appear depends on tipo, datos and aproximacion together; the attenuation to be
 * marked is chosen separately, with the help of marca_borde.
 */
#include "systems/files/system_listing_format.h"

#include <array>
#include <cmath>
#include <numbers>

#include "common/complex.h"
#include "common/cp437.h"
#include "ui/decimal_text.h"
#include "ui/numbers.h"

namespace systems {
namespace {

using common::operator""_cp;

constexpr long double two_pi = 2 * std::numbers::pi_v<long double>;

bool one_of(std::uint8_t value, std::initializer_list<std::uint8_t> set) {
  for (std::uint8_t v : set)
    if (v == value) return true;
  return false;
}

}  // namespace

std::string exponent_digits(long double x, int decimals) {
  // format_real takes one place of its width for the minus sign.
  return ui::format_real(x, decimals + 6 + (x < 0 ? 1 : 0), 1);
}

std::string fixed_two(long double x) {
  if (!std::isfinite(x)) return ui::non_finite_text(x);
  return ui::fixed_text(x, 2);
}

std::string right_aligned(std::string_view text, std::size_t width) {
  std::string aligned;
  // The test also guards the subtraction, which would wrap round for a text longer than width.
  if (text.size() < width) aligned.assign(width - text.size(), ' ');
  aligned += text;
  return aligned;
}

std::string two_columns(long long n) { return right_aligned(ui::int_text(n), 2); }

std::string type_name(std::uint8_t tipo) {
  static const std::array<std::string, 8> names = {
      "Paso bajo", "Paso banda", "Paso alto", "Elimina banda", "Multibanda", "Hilbert", "Derivador", "Ninguno"};
  return tipo < names.size() ? names[tipo] : std::string();
}

std::string approximation_name(std::uint8_t aproximacion) {
  static const std::array<std::string, 6> names = {
      "Butterworth", "Chebychev", "Inversa Chebychev", "Elíptica"_cp, "Rizado constante (FIR)", "Ninguna"};
  return aproximacion < names.size() ? names[aproximacion] : std::string();
}

listed_specification listed_parts(const tipo_ficha_filtro& r) {
  const bool band_type = is_band_type(r.tipo);
  // Either code is enough to show an edge, while the attenuations below also need the right datos:
  // datos 2 with aproximacion 1 lists fp1 without ap1.
  const bool passband = one_of(r.datos, {0, 1, 5}) || one_of(r.aproximacion, {1, 3});
  const bool stopband = one_of(r.datos, {1, 2, 5}) || one_of(r.aproximacion, {2, 3});
  listed_specification parts;
  parts.fp1_line = passband;
  parts.fp2_line = passband && band_type;
  parts.fa1_line = stopband;
  parts.fa2_line = stopband && band_type;
  parts.ap1 = one_of(r.datos, {0, 1, 5});
  parts.ap2 = r.tipo == tipo_elimina_banda && one_of(r.datos, {0, 1, 5}) && one_of(r.aproximacion, {0, 2, 4});
  parts.aa1 = one_of(r.datos, {1, 2, 5});
  parts.aa2 = r.tipo == tipo_paso_banda && one_of(r.datos, {1, 2, 5}) && one_of(r.aproximacion, {0, 1, 4});
  return parts;
}

attenuation_field defining_attenuation(const tipo_ficha_filtro& r, const iir_edge_marks& marks) {
  // Every value of marca_borde but 1 selects the second attenuation.
  const bool lower = marks.marca_borde == 1;
  if (r.tipo == tipo_elimina_banda && one_of(r.aproximacion, {0, 2}))
    return lower ? attenuation_field::ap1 : attenuation_field::ap2;
  if (r.tipo == tipo_paso_banda && one_of(r.aproximacion, {0, 1}))
    return lower ? attenuation_field::aa1 : attenuation_field::aa2;
  return attenuation_field::none;
}

long long listed_order(const tipo_ficha_filtro& r) {
  // The order of such a system comes from its polynomials: numerator degree 2 and denominator
  // degree 4 give 4.
  if (r.datos == datos_ceros_y_polos || r.datos == datos_coeficientes)
    return static_cast<long long>(std::max(numerator_degree(r), denominator_degree(r)));
  return r.n;
}

long double root_modulus(const common::complex& root) { return common::c_modulus(common::widen(root)); }

// A root on the positive imaginary axis has the argument pi/2 and gives 0.25.
long double root_turns(const common::complex& root) { return common::c_argument(common::widen(root)) / two_pi; }

}  // namespace systems
