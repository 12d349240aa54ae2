/*
 * Folds one system record into another, in series or in parallel, and gives a set of records
 * common plot limits. The series step works on the root lists alone, cancelling before it checks
 * for room and appends. The parallel step expands root lists into polynomials, adds them and
 * searches the sum for the new zeros, building its answer in a copy that replaces the first record
 * at the end.
 */
#include "systems/design/system_combination.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "systems/design/polynomial.h"

namespace systems {
namespace {

std::span<const common::complex> zeros_in(const tipo_ficha_filtro& r) { return std::span(r.ceros).first(zero_count(r)); }
std::span<const common::complex> poles_in(const tipo_ficha_filtro& r) { return std::span(r.polos).first(pole_count(r)); }

// The result owns its elements, so it can be written back into the very record it was joined from.
std::vector<common::complex> joined(std::span<const common::complex> a, std::span<const common::complex> b) {
  std::vector<common::complex> all(a.begin(), a.end());
  all.insert(all.end(), b.begin(), b.end());
  return all;
}

// Does no bound check: callers must hold the list to max_roots beforehand. Entries past the new
// count keep their old values.
void store_roots(std::span<const common::complex> roots, stored_roots list) {
  std::copy(roots.begin(), roots.end(), list.entries.begin());
  list.count = static_cast<std::uint8_t>(roots.size());
}

void store_coefficients(const polynomial& p, std::array<common::real6, max_coefficients>& c, std::uint8_t& degree) {
  for (std::size_t i = 0; i < max_coefficients; ++i) c[i] = i <= p.degree ? p.c[i] : 0.0L;
  degree = static_cast<std::uint8_t>(p.degree);
}

// k·p added into sum with equal powers of z: p's last coefficient (z^0) on sum's last.
void add_aligned(polynomial& sum, const polynomial& p, long double k) {
  // sum must have at least the degree of p, or this unsigned difference wraps. With degrees 3 and
  // 1 the shift is 2, so p.c[0] lands on sum.c[2] and p.c[1] on sum.c[3].
  const std::size_t shift = sum.degree - p.degree;
  for (std::size_t i = 0; i <= p.degree; ++i) sum.c[i + shift] += k * p.c[i];
}

}  // namespace

void scale_passband_limits(tipo_ficha_filtro& r) {
  // Zero and the undefined -1 stay as they are. Each call scales again: 3 becomes 0.6, then 0.12.
  for (common::real6* limit : {&r.limap, &r.limma})
    if (static_cast<long double>(*limit) > 0) *limit = static_cast<long double>(*limit) * 2 / 10;
}

void unify_plot_limits(std::span<tipo_ficha_filtro> slots) {
  if (slots.empty()) return;
  using real_field = common::real6 tipo_ficha_filtro::*;
  const real_field lower[] = {&tipo_ficha_filtro::limf0, &tipo_ficha_filtro::lima0};
  const real_field upper[] = {&tipo_ficha_filtro::limf,  &tipo_ficha_filtro::limaa, &tipo_ficha_filtro::limap,
                              &tipo_ficha_filtro::limma, &tipo_ficha_filtro::limmp, &tipo_ficha_filtro::semieje};
  // An undefined lima0 is positive, so it gives way to a lower defined limit: 1 and -60 yield -60.
  for (const real_field field : lower) {
    long double least = slots[0].*field;
    for (const tipo_ficha_filtro& s : slots) least = std::min<long double>(least, s.*field);
    for (tipo_ficha_filtro& s : slots) s.*field = least;
  }
  // Here undefined is -1, which loses to a larger value: -1 and 40 yield 40 for all slots.
  for (const real_field field : upper) {
    long double most = slots[0].*field;
    for (const tipo_ficha_filtro& s : slots) most = std::max<long double>(most, s.*field);
    for (tipo_ficha_filtro& s : slots) s.*field = most;
  }
  std::int32_t first = slots[0].Rpta_Imp_Ini, last = slots[0].Rpta_Imp_Fin;
  for (const tipo_ficha_filtro& s : slots) {
    first = std::min<std::int32_t>(first, s.Rpta_Imp_Ini);
    last = std::max<std::int32_t>(last, s.Rpta_Imp_Fin);
  }
  for (tipo_ficha_filtro& s : slots) {
    s.Rpta_Imp_Ini = first;
    s.Rpta_Imp_Fin = last;
  }
}

bool cascade_into(tipo_ficha_filtro& first, tipo_ficha_filtro& other) {
  // Cancelling comes before the size test because it can make the lists fit: 20 and 14 poles pass
  // if two of the first 20 cancel.
  cancel_common_roots(poles_of(first), zeros_of(other));
  cancel_common_roots(poles_of(other), zeros_of(first));
  if (pole_count(first) + pole_count(other) > max_roots || zero_count(first) + zero_count(other) > max_roots)
    return false;
  store_roots(joined(zeros_in(first), zeros_in(other)), zeros_of(first));
  store_roots(joined(poles_in(first), poles_in(other)), poles_of(first));
  // The orders add in full; cancelled roots do not lower n.
  first.n = static_cast<std::int16_t>(first.n + other.n);
  first.K = static_cast<long double>(first.K) * static_cast<long double>(other.K);
  return true;
}

parallel_outcome parallel_into(tipo_ficha_filtro& first, const tipo_ficha_filtro& other) {
  const auto zeros1 = zeros_in(first), poles1 = poles_in(first);
  const auto zerosi = zeros_in(other), polesi = poles_in(other);
  // The spans above view the records themselves, so first must not be written while they are in
  // use. Two systems of 20 poles each are refused here, since D1·Di would need 40.
  for (const std::size_t roots : {zeros1.size() + polesi.size(), zerosi.size() + poles1.size(),
                                  zeros1.size() + zerosi.size(), poles1.size() + polesi.size()})
    if (roots > max_roots) return {parallel_status::too_many_roots};

  const std::vector<common::complex> poles = joined(poles1, polesi);
  polynomial den, n1_di, ni_d1;
  if (expand_roots(std::span<const common::complex>(poles), den) != expansion_status::ok ||
      expand_roots(std::span<const common::complex>(joined(zeros1, polesi)), n1_di) != expansion_status::ok ||
      expand_roots(std::span<const common::complex>(joined(zerosi, poles1)), ni_d1) != expansion_status::ok)
    return {parallel_status::failed};

  polynomial sum;
  // Taking the larger degree keeps the shift in add_aligned from going below zero for both
  // products.
  sum.degree = std::max(n1_di.degree, ni_d1.degree);
  add_aligned(sum, n1_di, first.K);
  add_aligned(sum, ni_d1, other.K);
  // Leading terms can cancel: gains 2 and -2 on products of equal degree give c[0] = 0, and the
  // gain is then the next non-zero coefficient.
  const auto lead = std::find_if(sum.c.begin(), sum.c.begin() + static_cast<std::ptrdiff_t>(sum.degree) + 1,
                                 [](long double c) { return c != 0; });
  if (lead == sum.c.begin() + static_cast<std::ptrdiff_t>(sum.degree) + 1) return {parallel_status::failed};
  // Copied by value because lead points into sum.c: dividing through it would turn it into 1
  // midway and leave the later coefficients unscaled.
  const long double K = *lead;
  for (long double& c : sum.c) c /= K;

  root_list roots;
  // A constant numerator has no roots to search for.
  const bool searched = sum.degree > 0;
  if (searched) {
    const root_code code = polynomial_roots(sum, roots);
    if (code != roots_found) return {parallel_status::roots_failed, code, searched};
  }
  // Starting from a copy carries over the specification and plot limits of first, and lets the
  // failure below return with first intact.
  tipo_ficha_filtro result = first;
  std::vector<common::complex> zeros;
  for (std::size_t i = 0; i < roots.count; ++i) zeros.push_back(common::narrow(roots.r[i]));
  store_roots(zeros, zeros_of(result));
  store_roots(poles, poles_of(result));
  store_coefficients(sum, result.num, result.nnum);
  store_coefficients(den, result.den, result.nden);
  result.K = K;
  // Needs the zeros and poles already stored in result, as it expands the polynomials from them.
  if (compute_coefficients(result) != expansion_status::ok) return {parallel_status::failed, roots_found, searched};
  result.n = static_cast<std::int16_t>(first.n + other.n);
  result.ok = 1;
  first = result;
  return {parallel_status::combined, roots_found, searched};
}

}  // namespace systems
