// The root lists of a record from its coefficients, without window, bell or message.
#include <algorithm>

#include "systems/design/roots.h"

namespace systems {
namespace {

polynomial coefficients(const std::array<common::real6, max_coefficients>& c, std::size_t degree) {
  polynomial p;
  p.degree = degree;
  for (std::size_t i = 0; i <= degree; ++i) p.c[i] = c[i];
  return p;
}

}  // namespace

root_code fill_root_list(const std::array<common::real6, max_coefficients>& c, std::size_t degree,
                         std::size_t origin_roots, stored_roots list) {
  root_list roots;
  root_code code = roots_found;
  if (degree > 0) {
    code = polynomial_roots(coefficients(c, degree), roots);
    if (code != roots_found) roots.count = 0;
  }
  // Found roots never outnumber the degree, so the list holds at most max(nnum, nden) <= 32.
  const std::size_t total = std::min(origin_roots + roots.count, max_roots);
  std::fill_n(list.entries.begin(), origin_roots, common::complex{});
  for (std::size_t i = origin_roots; i < total; ++i) list.entries[i] = common::narrow(roots.r[i - origin_roots]);
  list.count = static_cast<std::uint8_t>(total);
  return code;
}

system_root_codes find_roots_of_system(tipo_ficha_filtro& record) {
  const std::size_t nnum = numerator_degree(record);
  const std::size_t nden = denominator_degree(record);
  system_root_codes codes;
  codes.poles = fill_root_list(record.den, nden, nnum > nden ? nnum - nden : 0, poles_of(record));
  codes.zeros = fill_root_list(record.num, nnum, nden > nnum ? nden - nnum : 0, zeros_of(record));
  return codes;
}

}  // namespace systems
