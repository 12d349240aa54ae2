#include "systems/design/polynomial.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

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

// Multiplies c[0..degree] (descending powers) by z - x: the new degree is degree + 1. Each
// c[i] becomes c[i] - x c[i-1] of the old entries; the old c[i-1] is carried to the next
// step in a register rather than read back.
void multiply_by_linear(polynomial& p, long double x) {
  long double old = 0;  // c[degree + 1]
  for (std::size_t i = p.degree + 1; i > 0; --i) {
    const long double below = p.c[i - 1];
    p.c[i] = old - x * below;
    old = below;
  }
  ++p.degree;
}

// Multiplies by z^2 + b z + q: c[i] becomes (c[i] + b c[i-1]) + q c[i-2] of the old entries.
void multiply_by_quadratic(polynomial& p, long double b, long double q) {
  long double old = 0;    // c[i], starting at c[degree + 2]
  long double below = 0;  // c[i - 1]
  for (std::size_t i = p.degree + 2; i > 1; --i) {
    const long double two_below = p.c[i - 2];
    p.c[i] = old + b * below + q * two_below;
    old = below;
    below = two_below;
  }
  p.c[1] = old + b * below;
  p.degree += 2;
}

// Both forms of root list are read through one accessor: a stored list is widened root by
// root as it is read, with no widened copy of the whole list.
common::xcomplex wide(const common::xcomplex& r) { return r; }
common::xcomplex wide(const common::complex& r) { return common::widen(r); }

// +1 or -1 for a real root at +1 or -1, else 0.
int unit_real_sign(const common::xcomplex& r) {
  if (r.I != 0) return 0;
  if (r.R == 1) return 1;
  return r.R == -1 ? -1 : 0;
}
// The same on the stored images, without widening them: +1 and -1 have one image each.
int unit_real_sign(const common::complex& r) {
  constexpr std::uint64_t one = 0x81;  // exponent byte 129, mantissa 0
  constexpr std::uint64_t minus_one = one | std::uint64_t{0x80} << 40;
  if (!common::reads_as_zero(r.I)) return 0;
  const std::uint64_t real = common::image_bits(r.R);
  if (real == one) return 1;
  return real == minus_one ? -1 : 0;
}

using integer_row = std::array<std::int64_t, max_coefficients>;

// C(m, 0..m) for m = 0..max_degree, built once by Pascal's rule (no division at run time).
constexpr auto binomial_rows = [] {
  std::array<integer_row, max_coefficients> rows{};
  rows[0][0] = 1;
  for (std::size_t m = 1; m < rows.size(); ++m) {
    rows[m][0] = 1;
    for (std::size_t i = 1; i <= m; ++i) rows[m][i] = rows[m - 1][i - 1] + rows[m - 1][i];
  }
  return rows;
}();

// The leading run of roots at +1 or -1. Multiplied out one by one, its coefficients stay
// integers of at most 2^32 in magnitude, so every step of multiply_by_linear is exact and
// no zero it forms is negative: the product (z - 1)^a (z + 1)^b, formed here from binomial
// coefficients, is the same values bit for bit. Returns how many roots were taken, or
// nothing when the run passes max_degree.
template <class Root>
std::optional<std::size_t> expand_unit_real_run(std::span<const Root> roots, polynomial& p) {
  std::size_t at_one = 0;
  std::size_t run = 0;
  for (; run < roots.size(); ++run) {
    const int sign = unit_real_sign(roots[run]);
    if (sign == 0) break;
    if (run + 1 > max_degree) return std::nullopt;
    if (sign > 0) ++at_one;
  }
  const std::size_t at_minus_one = run - at_one;
  const integer_row& a = binomial_rows[at_one];
  const integer_row& b = binomial_rows[at_minus_one];
  for (std::size_t k = 0; k <= run; ++k) {
    std::int64_t sum = 0;
    const std::size_t last = std::min(at_one, k);
    for (std::size_t i = k > at_minus_one ? k - at_minus_one : 0; i <= last; ++i) {
      sum += (i % 2 == 0 ? a[i] : -a[i]) * b[k - i];
    }
    p.c[k] = static_cast<long double>(sum);
  }
  p.degree = run;
  return run;
}

template <class Root>
expansion_status expand(std::span<const Root> roots, polynomial& out) {
  polynomial p;
  const std::optional<std::size_t> run = expand_unit_real_run(roots, p);
  if (!run) return expansion_status::too_long;
  for (std::size_t i = *run; i < roots.size();) {
    const common::xcomplex r = wide(roots[i]);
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

}  // namespace

expansion_status expand_roots(std::span<const common::xcomplex> roots, polynomial& out) { return expand(roots, out); }

expansion_status expand_roots(std::span<const common::complex> roots, polynomial& out) { return expand(roots, out); }

}  // namespace systems
