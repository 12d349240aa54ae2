#include "systems/design/polynomial.h"

#include <cmath>

namespace systems {

complex_polynomial to_ascending(const polynomial& p) {
  complex_polynomial out;
  out.degree = std::min(p.degree, max_degree);
  for (std::size_t k = 0; k <= out.degree; ++k) out.a[k] = {p.c[out.degree - k], 0};
  return out;
}

common::xcomplex evaluate(std::span<const common::xcomplex> a, common::xcomplex z) {
  common::xcomplex acc;
  for (std::size_t k = a.size(); k-- > 0;) acc = common::c_add(common::c_mul(acc, z), a[k]);
  return acc;
}

// The second derivative gathers twice the sum of its Horner terms, hence the final doubling.
value_and_derivatives evaluate_with_derivatives(std::span<const common::xcomplex> a,
                                                common::xcomplex z) {
  value_and_derivatives v;
  for (std::size_t k = a.size(); k-- > 0;) {
    v.d2p = common::c_add(common::c_mul(v.d2p, z), v.dp);
    v.dp = common::c_add(common::c_mul(v.dp, z), v.p);
    v.p = common::c_add(common::c_mul(v.p, z), a[k]);
  }
  v.d2p = common::c_scale(v.d2p, 2);
  return v;
}

namespace {

// Multiplies c[0..degree] (descending powers) by z - x: the new degree is degree + 1.
void multiply_by_linear(polynomial& p, long double x) {
  p.c[p.degree + 1] = 0;
  for (std::size_t i = p.degree + 1; i > 0; --i) p.c[i] -= x * p.c[i - 1];
  ++p.degree;
}

// Multiplies by z^2 + b z + q.
void multiply_by_quadratic(polynomial& p, long double b, long double q) {
  p.c[p.degree + 1] = 0;
  p.c[p.degree + 2] = 0;
  for (std::size_t i = p.degree + 2; i > 0; --i) {
    p.c[i] += b * p.c[i - 1];
    if (i >= 2) p.c[i] += q * p.c[i - 2];
  }
  p.degree += 2;
}

}  // namespace

expansion_status expand_roots(std::span<const common::xcomplex> roots, polynomial& out) {
  polynomial p;
  p.c[0] = 1;
  for (std::size_t i = 0; i < roots.size();) {
    const common::xcomplex r = roots[i];
    if (r.I != 0) {
      if (i + 1 >= roots.size()) return expansion_status::unpaired;
      if (p.degree + 2 > max_degree) return expansion_status::too_long;
      multiply_by_quadratic(p, -2 * r.R, r.R * r.R + r.I * r.I);
      i += 2;
    } else {
      if (p.degree + 1 > max_degree) return expansion_status::too_long;
      multiply_by_linear(p, r.R);
      i += 1;
    }
  }
  out = p;
  return expansion_status::ok;
}

expansion_status expand_roots(std::span<const common::complex> roots, polynomial& out) {
  std::array<common::xcomplex, 2 * max_coefficients> wide{};
  // A stored list never holds more than 32 entries; a longer span cannot be expanded anyway.
  if (roots.size() > wide.size()) return expansion_status::too_long;
  for (std::size_t i = 0; i < roots.size(); ++i) wide[i] = common::widen(roots[i]);
  return expand_roots(std::span<const common::xcomplex>(wide.data(), roots.size()), out);
}

}  // namespace systems
