#include <cmath>
#include <numbers>

#include "systems/design/roots.h"

namespace systems {
namespace {

// |P| that counts as a root, |D| below which no step is taken, and the leading coefficient
// below which the degree is lowered.
constexpr long double negligible = 1e-12L;
constexpr long double axis_band = 1e-15L;

bool is_finite(common::xcomplex z) { return std::isfinite(z.R) && std::isfinite(z.I); }

// Laguerre's iteration from z on a[0..n]; z becomes the root. Pre: n >= 1.
// Returns false when the limit is reached, no step can be taken, or the iterate leaves the
// finite numbers.
bool iterate(std::span<const common::xcomplex> a, common::xcomplex& z, const laguerre_settings& s) {
  const long double n = static_cast<long double>(a.size() - 1);
  value_and_derivatives v = evaluate_with_derivatives(a, z);
  for (int iteration = 0; iteration < s.iteration_limit; ++iteration) {
    const common::xcomplex radicand =
        common::c_sub(common::c_scale(common::c_square(v.dp), (n - 1) * (n - 1)),
                      common::c_scale(common::c_mul(v.p, v.d2p), n * (n - 1)));
    const common::xcomplex w = laguerre_sqrt(radicand);
    const common::xcomplex d_plus = common::c_add(v.dp, w);
    const common::xcomplex d_minus = common::c_sub(v.dp, w);
    const common::xcomplex d =
        common::c_modulus(d_minus) >= common::c_modulus(d_plus) ? d_minus : d_plus;
    // Both denominators vanish where P' and P'' do: the step is 0 and z stays where it is
    // for good. It is a root only if |P| says so; taking the zero step for a small one
    // would report any flat point as a root.
    if (common::c_modulus(d) < negligible) return common::c_modulus(v.p) <= negligible;
    const common::xcomplex step = common::c_div(common::c_scale(v.p, n), d);
    z = common::c_sub(z, step);
    if (!is_finite(z)) return false;
    v = evaluate_with_derivatives(a, z);
    if (common::c_modulus(v.p) <= negligible ||
        common::c_modulus(step) < s.tolerance * common::c_modulus(z))
      return true;
  }
  return false;
}

// Divides a[0..n] by (z - root) in place; the remainder is dropped. Pre: n >= 1.
void deflate(std::array<common::xcomplex, max_coefficients>& a, std::size_t n, common::xcomplex root) {
  common::xcomplex carry = a[n];
  a[n] = {};
  for (std::size_t k = n; k-- > 0;) {
    const common::xcomplex next = common::c_add(a[k], common::c_mul(root, carry));
    a[k] = carry;
    carry = next;
  }
}

}  // namespace

common::xcomplex laguerre_sqrt(common::xcomplex x) {
  const long double r = common::c_modulus(x);
  long double theta;
  if (std::fabs(x.R) < axis_band) {
    theta = x.I >= 0 ? std::numbers::pi_v<long double> / 2 : -std::numbers::pi_v<long double> / 2;
  } else {
    theta = std::atan(x.I / x.R);
    if (x.R < 0) theta += std::numbers::pi_v<long double>;
  }
  const long double root = std::sqrt(r);
  return {root * std::cos(theta / 2), root * std::sin(theta / 2)};
}

search_start prepare_root_search(const complex_polynomial& p, const laguerre_settings& settings) {
  search_start start;
  if (p.degree == 0 || p.degree > max_degree) return {roots_bad_degree};
  if (!(settings.tolerance > 0)) return {roots_bad_tolerance};
  if (settings.iteration_limit < 0) return {roots_bad_limit};
  for (std::size_t k = 0; k <= p.degree; ++k)
    if (!is_finite(p.a[k])) return {roots_not_converged};

  start.a = p.a;
  start.degree = p.degree;
  while (start.degree > 0 && common::c_modulus(start.a[start.degree]) < negligible) --start.degree;
  while (start.degree > 0 && start.a[0].R == 0 && start.a[0].I == 0) {
    ++start.origin_roots;
    for (std::size_t k = 0; k < start.degree; ++k) start.a[k] = start.a[k + 1];
    start.a[start.degree--] = {};
  }
  return start;
}

root_code laguerre_roots(const complex_polynomial& p, const laguerre_settings& settings,
                         root_list& found) {
  found.count = 0;
  const search_start start = prepare_root_search(p, settings);
  if (start.code != roots_found) return start.code;
  for (std::size_t k = 0; k < start.origin_roots; ++k) found.r[found.count++] = {};

  const std::span<const common::xcomplex> reference(p.a.data(), p.degree + 1);
  std::array<common::xcomplex, max_coefficients> a = start.a;
  std::size_t degree = start.degree;

  common::xcomplex z = settings.start;
  while (degree > 0) {
    if (!iterate(std::span<const common::xcomplex>(a.data(), degree + 1), z, settings))
      return roots_not_converged;
    if (!iterate(reference, z, settings)) return roots_not_converged;
    found.r[found.count++] = z;
    deflate(a, degree, z);
    --degree;
  }
  return roots_found;
}

}  // namespace systems
