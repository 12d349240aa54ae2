/*
 * Rescales a record's coefficients in place: denominator checks first, then the numerator's, the
 * divisions last. A refusal returns before K changes, with ok at 0, though nden or nnum may
 * already have been lowered.
 */
#include "systems/design/normalise.h"

#include <cstddef>
#include <cstdint>

#include "systems/design/roots.h"

namespace systems {
namespace {

// The degree after dropping trailing zero coefficients; false when all of them are 0.
bool drop_trailing_zeros(const std::array<common::real6, max_degree + 1>& c, std::size_t degree,
                         std::uint8_t& new_degree) {
  for (std::size_t i = degree + 1; i-- > 0;) {
    if (static_cast<long double>(c[i]) != 0) {
      new_degree = static_cast<std::uint8_t>(i);
      return true;
    }
  }
  // new_degree is not written here, so the caller sets the degree to 0 itself.
  return false;
}

void mark_as_given_by_coefficients(tipo_ficha_filtro& r) {
  r.datos = datos_coeficientes;
  r.tipo = tipo_funcion_transferencia;
  r.ok = 0;
}

}  // namespace

normalise_status normalise_coefficients(tipo_ficha_filtro& r) {
  if (!drop_trailing_zeros(r.den, denominator_degree(r), r.nden)) {
    mark_as_given_by_coefficients(r);
    r.nden = 0;
    r.den[0] = 1.0L;
    return normalise_status::null_denominator;
  }
  if (static_cast<long double>(r.den[0]) == 0) {
    mark_as_given_by_coefficients(r);
    return normalise_status::not_causal;
  }
  if (!drop_trailing_zeros(r.num, numerator_degree(r), r.nnum)) {
    mark_as_given_by_coefficients(r);
    r.nnum = 0;
    r.num[0] = 1.0L;
    return normalise_status::null_numerator;
  }
  std::size_t s = 0;
  while (static_cast<long double>(r.num[s]) == 0) ++s;  // stops at nnum at the latest
  // Copied out because the loops below overwrite num[s] and den[0] on their first pass; dividing
  // by the live entries would leave the rest unscaled.
  const long double lead = r.num[s];
  const long double d0 = r.den[0];
  // With K = 3, num = {0, 2, 4} and den = {4, 2}, s is 1 and K becomes 3 * 2 / 4 = 1.5, num {0, 1,
  // 2}, den {1, 0.5}.
  r.K = static_cast<long double>(r.K) * lead / d0;
  for (std::size_t i = s; i <= r.nnum; ++i) r.num[i] = static_cast<long double>(r.num[i]) / lead;
  for (std::size_t i = 0; i <= r.nden; ++i) r.den[i] = static_cast<long double>(r.den[i]) / d0;
  r.ok = 1;
  return normalise_status::normalised;
}

}  // namespace systems
