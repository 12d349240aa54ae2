// The polynomial of one Remez reference, in x = cos 2 pi f: the levelled deviation that makes
// the weighted error alternate on the reference, Lagrange interpolation through the
// reference in barycentric form, and the cosine coefficients and half impulse response that
// the polynomial gives.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "systems/design/fir_grid.h"
#include "systems/design/fir_remez.h"

namespace systems {

struct reference_polynomial {
  std::size_t count = 0;                         // reference points: terms + 1
  std::array<double, remez_max_extremals> x{};   // cos 2 pi f of the reference points
  std::array<double, remez_max_extremals> ad{};  // barycentric weights of x
  std::array<double, remez_max_extremals> y{};   // values of P there
  // The weighted error (P - desired) * weight is (-1)^j delta at reference point j, so
  // y[j] = desired + (-1)^j delta / weight; the deviation is |delta|.
  double delta = 0;
};

// The barycentric weights 1 / prod_{k != j} 2 (x_j - x_k). Only their ratios matter; the
// factor 2 keeps the products of up to 18 factors well inside the doubles.
void lagrange_weights(std::span<const double> x, std::span<double> ad);

// Levels the reference (grid indices, increasing): delta from the Lagrange weights and the
// interpolation values y. grid_x[l] is cos 2 pi f of grid point l, computed once for all the
// references. Pre: the indices are distinct and inside the grid.
reference_polynomial level_reference(const remez_grid& grid, std::span<const double> grid_x,
                                     std::span<const std::size_t> reference);

// P at x by the barycentric formula; at a reference point its value there.
double evaluate_reference(const reference_polynomial& p, double x);

// values[l] = evaluate_reference(p, x[l]) for every l, bit for bit; several points at a time,
// which lets their divisions overlap. Pre: values holds x.size() entries.
void evaluate_reference_at(const reference_polynomial& p, std::span<const double> x,
                           std::span<double> values);

// The coefficients a[0..terms-1] of P(cos w) = sum a[k] cos(k w). P is sampled at the
// Chebyshev points of the grid's range [x_last, x_first] of x (an inverse discrete Fourier
// transform gives its Chebyshev series there), and that series is then rewritten over
// cos(k w): beyond the grid P can grow large, and samples taken there would lose the
// accuracy of the bands.
std::array<double, remez_max_terms> cosine_coefficients(const reference_polynomial& p,
                                                        std::size_t terms, double x_first,
                                                        double x_last);

// h[1..(nfilt + 1) div 2] from the coefficients of P: the amplitude Q(f) P is rewritten as a
// sum of cosines (symmetric) or sines (antisymmetric) of the tap offsets from the middle.
// The middle tap of an odd antisymmetric filter is 0.
std::array<double, remez_max_terms> half_impulse_response(
    const std::array<double, remez_max_terms>& a, const filter_symmetry& s);

}  // namespace systems
