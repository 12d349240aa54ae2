// Polynomials of a system in extended precision: the expansion of a root list into monic
// coefficients, the coefficient form of the current system computed from its zeros and
// poles (with the shift that keeps both forms on the same H(z)), and Horner evaluation.
//
// Two conventions meet here. A `polynomial` is in the record's convention: c[i] multiplies
// z^-i, c[0] belongs to the highest power of z. The root finder works on ascending powers
// (a[k] multiplies z^k); `to_ascending` turns one into the other.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "common/complex.h"
#include "systems/design/system_record.h"

namespace systems {

inline constexpr std::size_t max_coefficients = max_degree + 1;

// c[0..degree] valid; c[i] multiplies z^-i. Entries beyond degree are 0.
struct polynomial {
  std::array<long double, max_coefficients> c{};
  std::size_t degree = 0;
};

// a[0..degree] valid; a[k] multiplies z^k.
struct complex_polynomial {
  std::array<common::xcomplex, max_coefficients> a{};
  std::size_t degree = 0;
};

// The same polynomial on ascending powers: a[k] = c[degree - k], imaginary parts 0.
complex_polynomial to_ascending(const polynomial& p);

// Value of a[0] + a[1] z + ... + a[degree] z^degree, by Horner's scheme.
common::xcomplex evaluate(std::span<const common::xcomplex> a, common::xcomplex z);

// P, P' and P'' at z in one Horner pass over a[0..a.size()-1] (ascending powers).
struct value_and_derivatives {
  common::xcomplex p, dp, d2p;
};
value_and_derivatives evaluate_with_derivatives(std::span<const common::xcomplex> a,
                                                common::xcomplex z);

enum class expansion_status {
  ok,
  too_long,  // the product would pass degree 32
  unpaired,  // the last entry is complex and has no successor to pair with
};

// Expands r[1..m] into the monic c[0..m] (c[0] = 1). An entry with a non-zero imaginary part
// is taken with its successor as one conjugate pair, giving z^2 - 2 Re z + |r|^2 from the
// first member alone (the successor is trusted to be its conjugate, as the record's order
// promises). An empty list gives c = {1}. On failure `out` is left as it was.
expansion_status expand_roots(std::span<const common::xcomplex> roots, polynomial& out);
// The same for the stored form of the record's lists.
expansion_status expand_roots(std::span<const common::complex> roots, polynomial& out);

// The coefficient form of the record from its zero-pole form: expands `polos` into `den`
// and `ceros` into `num`, and brings a difference between the numbers of zeros and poles
// into the coefficients. With nz zeros and np poles, H(z) = K z^(nz - np) N(z^-1) / D(z^-1);
// so when nz > np, den is shifted right by nz - np places (den[0] = 0: the system needs an
// advance), and when np > nz, num is shifted right by np - nz places (a delay). Trailing
// zero coefficients that come from zeros at the origin (or, when no zero lies there, from
// poles at the origin) are dropped first. `K` and the root lists are not touched.
// Returns the expansion's status; on failure num, den, nnum and nden are left as they were.
// Does not set `ok`.
expansion_status compute_coefficients(tipo_ficha_filtro& record);

}  // namespace systems
