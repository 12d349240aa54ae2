/*
 * Computes the frequency response of a record at one angle w. One path multiplies the differences
 * between z and the stored roots, the other evaluates the num and den polynomials in z^-1 through
 * a shared Horner helper. Both finish with a complex division, and the record is read but not
 * changed.
 */
#include "systems/design/system_response.h"

#include <cmath>

namespace systems {
namespace {

// sum c[i] q^i for i = 0..degree, by Horner's scheme.
template <class Coefficients>
common::xcomplex polynomial_at(const Coefficients& c, std::size_t degree, common::xcomplex q) {
  // Degree 0 skips the loop and returns c[0]; degree 2 gives (c[2] q + c[1]) q + c[0].
  common::xcomplex acc{c[degree], 0};
  for (std::size_t i = degree; i-- > 0;) {
    acc = common::c_add(common::c_mul(acc, q), common::xcomplex{c[i], 0});
  }
  return acc;
}

}  // namespace

common::xcomplex evaluate_zero_pole(const tipo_ficha_filtro& record, long double w) {
  const common::xcomplex z{std::cos(w), std::sin(w)};
  common::xcomplex numerator{record.K, 0};
  for (std::size_t i = 0; i < zero_count(record); ++i) {
    numerator = common::c_mul(numerator, common::c_sub(z, common::widen(record.ceros[i])));
  }
  common::xcomplex denominator{1, 0};
  for (std::size_t i = 0; i < pole_count(record); ++i) {
    denominator = common::c_mul(denominator, common::c_sub(z, common::widen(record.polos[i])));
  }
  return common::c_div(numerator, denominator);
}

common::xcomplex evaluate_coefficients(const tipo_ficha_filtro& record, long double w) {
  // On the unit circle 1/z is the conjugate of z, so no division is needed.
  const common::xcomplex z_inverse{std::cos(w), -std::sin(w)};
  const common::xcomplex numerator = polynomial_at(record.num, numerator_degree(record), z_inverse);
  const common::xcomplex denominator =
      polynomial_at(record.den, denominator_degree(record), z_inverse);
  return common::c_scale(common::c_div(numerator, denominator), record.K);
}

}  // namespace systems
