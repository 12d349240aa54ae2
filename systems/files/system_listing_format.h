// What the listings of a system ("Imprimir sistema" and "Mostrar datos del filtro") share:
// the number forms, the names of the codes, and the rules that choose which edges and which
// attenuations of a specification are shown and which of them defined the design. Texts are
// code page 437.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "systems/design/iir_types.h"
#include "systems/design/system_record.h"

namespace systems {

// E(d): the base exponent form cut to d decimals (d <= 10), "-" in front of a negative value
// and nothing in front of another: 0.125 with 3 decimals is "1.250E-01".
std::string exponent_digits(long double x, int decimals);
// F2: fixed point with 2 decimals, "-" in front of a negative value: "3.00", "-40.25".
std::string fixed_two(long double x);
// text right-aligned in width characters (a longer text as it is).
std::string right_aligned(std::string_view text, std::size_t width);
// n right-aligned in 2 characters, as the counts and indices are written.
std::string two_columns(long long n);

// "Paso bajo" ... "Ninguno" for tipo 0..7, "Butterworth" ... "Ninguna" for aproximacion
// 0..5; empty for a code outside the tables.
std::string type_name(std::uint8_t tipo);
std::string approximation_name(std::uint8_t aproximacion);

// Which parts of a standard type's specification the listings show.
struct listed_specification {
  bool fp1_line = false, fp2_line = false, fa1_line = false, fa2_line = false;
  bool ap1 = false, ap2 = false, aa1 = false, aa2 = false;
};
listed_specification listed_parts(const tipo_ficha_filtro& record);

// The attenuation that defined a band-pass or band-stop design (marca_borde), which the
// printer marks with "*" and the screen writes in attribute 15.
enum class attenuation_field { none, ap1, ap2, aa1, aa2 };
attenuation_field defining_attenuation(const tipo_ficha_filtro& record, const iir_edge_marks& marks);

// The order the listings give: for a system given by zeros and poles or by coefficients the
// larger degree, else n.
long long listed_order(const tipo_ficha_filtro& record);

// |root| and arg(root) / 2pi.
long double root_modulus(const common::complex& root);
long double root_turns(const common::complex& root);

}  // namespace systems
