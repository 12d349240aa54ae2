#include "systems/design/root_fallback.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace systems {
namespace {

constexpr long double negligible = 1e-12L;  // |P| that counts as a root; smallest leading coefficient
// Turns the start points off the real axis, so that no two meet a real polynomial's
// conjugate symmetry.
constexpr long double start_turn = 0.7L;
constexpr int polishing_sweeps = 2;

bool is_finite(common::xcomplex z) { return std::isfinite(z.R) && std::isfinite(z.I); }

// Bini's start points for a[0..n], a[0] and a[n] not 0: for every edge (i, j) of the upper
// convex hull of (k, log|a_k|), j - i points on the circle of radius (|a_i| / |a_j|)^(1/(j - i)).
void start_points(std::span<const common::xcomplex> a, std::span<common::xcomplex> z) {
  const std::size_t n = a.size() - 1;
  std::array<long double, max_coefficients> height{};
  for (std::size_t k = 0; k <= n; ++k) {
    const long double m = common::c_modulus(a[k]);
    height[k] = m > 0 ? std::log(m) : -std::numeric_limits<long double>::infinity();
  }
  std::array<std::size_t, max_coefficients> hull{};
  std::size_t size = 0;
  for (std::size_t k = 0; k <= n; ++k) {
    if (!std::isfinite(height[k])) continue;
    // Drop the last vertex while it lies on or below the line from the one before it to k.
    while (size >= 2) {
      const std::size_t i = hull[size - 2], j = hull[size - 1];
      const long double cross = (height[j] - height[i]) * static_cast<long double>(k - i) -
                                (height[k] - height[i]) * static_cast<long double>(j - i);
      if (cross > 0) break;
      --size;
    }
    hull[size++] = k;
  }
  constexpr long double two_pi = 2 * std::numbers::pi_v<long double>;
  std::size_t placed = 0;
  for (std::size_t e = 0; e + 1 < size; ++e) {
    const std::size_t i = hull[e], j = hull[e + 1], count = j - i;
    const long double radius = std::exp((height[i] - height[j]) / static_cast<long double>(count));
    for (std::size_t q = 0; q < count; ++q) {
      const long double angle = two_pi * static_cast<long double>(q) / static_cast<long double>(count) +
                                two_pi * static_cast<long double>(i) / static_cast<long double>(n) + start_turn;
      z[placed++] = common::c_polar(radius, angle);
    }
  }
}

// |P(z)| <= 1e-12 for P made monic, and no more than the rounding error of evaluating it:
// a multiple root, whose corrections never shrink below that error, counts as found there;
// a polynomial of small coefficients is not taken for zero wherever it is small.
bool at_rounding_level(std::span<const common::xcomplex> a, common::xcomplex z) {
  const long double value = common::c_modulus(evaluate(a, z));
  const long double leading = common::c_modulus(a.back());
  const long double r = common::c_modulus(z);
  long double bound = 0;
  for (std::size_t k = a.size(); k-- > 0;) bound = bound * r + common::c_modulus(a[k]);
  const long double rounding = 4 * static_cast<long double>(a.size()) * std::numeric_limits<long double>::epsilon();
  return value <= negligible * leading && value <= rounding * bound;
}

// One Aberth correction of z[k] against the other approximations; false when it cannot be
// formed (P' and the others' pull cancel exactly).
bool aberth_correction(std::span<const common::xcomplex> a, std::span<const common::xcomplex> z, std::size_t k,
                       common::xcomplex& correction) {
  const value_and_derivatives v = evaluate_with_derivatives(a, z[k]);
  common::xcomplex pull{};
  for (std::size_t j = 0; j < z.size(); ++j) {
    if (j == k) continue;
    const common::xcomplex gap = common::c_sub(z[k], z[j]);
    if (gap.R == 0 && gap.I == 0) continue;
    pull = common::c_add(pull, common::c_reciprocal(gap));
  }
  const common::xcomplex denominator = common::c_sub(v.dp, common::c_mul(v.p, pull));
  if (denominator.R == 0 && denominator.I == 0) return false;
  correction = common::c_div(v.p, denominator);
  return true;
}

}  // namespace

root_code simultaneous_roots(const complex_polynomial& p, const laguerre_settings& settings, root_list& found) {
  found.count = 0;
  const search_start start = prepare_root_search(p, settings);
  if (start.code != roots_found) return start.code;
  std::array<common::xcomplex, max_coefficients> a = start.a;
  const std::size_t degree = start.degree;
  const std::size_t origin_roots = start.origin_roots;
  const std::span<const common::xcomplex> poly(a.data(), degree + 1);
  std::array<common::xcomplex, max_roots> z{};
  const std::span<common::xcomplex> roots(z.data(), degree);
  if (degree > 0) start_points(poly, roots);

  std::array<bool, max_roots> done{};
  std::size_t remaining = degree;
  for (int sweep = 0; remaining > 0 && sweep < settings.iteration_limit; ++sweep) {
    for (std::size_t k = 0; k < degree; ++k) {
      if (done[k]) continue;
      common::xcomplex correction;
      if (!aberth_correction(poly, roots, k, correction)) {
        // Where the correction cannot be formed, a nudge off the point serves.
        z[k] = common::c_add(z[k], common::c_scale({settings.tolerance, settings.tolerance}, 1 + common::c_modulus(z[k])));
        continue;
      }
      z[k] = common::c_sub(z[k], correction);
      if (!is_finite(z[k])) return roots_not_converged;
      if (common::c_modulus(correction) < settings.tolerance * common::c_modulus(z[k]) || at_rounding_level(poly, z[k])) {
        done[k] = true;
        --remaining;
      }
    }
  }
  if (remaining > 0) return roots_not_converged;
  // The last corrections were below the tolerance; a few more bring simple roots to the
  // precision of the arithmetic (each at least squares the error), as Laguerre's polishing does.
  for (int sweep = 0; sweep < polishing_sweeps; ++sweep)
    for (std::size_t k = 0; k < degree; ++k) {
      common::xcomplex correction;
      if (!aberth_correction(poly, roots, k, correction)) continue;
      const common::xcomplex polished = common::c_sub(z[k], correction);
      if (is_finite(polished)) z[k] = polished;
    }
  for (std::size_t k = 0; k < origin_roots; ++k) found.r[found.count++] = {};
  for (std::size_t k = 0; k < degree; ++k) found.r[found.count++] = z[k];
  return roots_found;
}

}  // namespace systems
