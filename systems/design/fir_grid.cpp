/*
 * Samples the bands into the points where the exchange measures its error, and moves the filter's
 * symmetry factor out of the approximation. symmetry_of comes first, because its term count sets
 * the grid step; build_grid then lays the points, and fold_symmetry rewrites their desired values
 * and weights in place.
 */
#include "systems/design/fir_grid.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace systems {

filter_symmetry symmetry_of(int nfilt, int jtype) {
  filter_symmetry s;
  s.antisymmetric = jtype != jtype_multiband;
  s.odd_length = nfilt % 2 == 1;
  s.terms = static_cast<std::size_t>(nfilt / 2);
  // Length 31 gives 16 terms when symmetric and 15 when antisymmetric, whose middle tap is 0;
  // length 32 gives 16 either way.
  if (s.odd_length && !s.antisymmetric) ++s.terms;
  return s;
}

double symmetry_factor(const filter_symmetry& s, double f) {
  const double pi = std::numbers::pi;
  if (!s.antisymmetric) return s.odd_length ? 1.0 : std::cos(pi * f);
  return s.odd_length ? std::sin(2 * pi * f) : std::sin(pi * f);
}

double desired_value(const remez_band& band, int jtype, double f) {
  return jtype == jtype_differentiator ? band.desired * f : band.desired;
}

double weight_value(const remez_band& band, int jtype, double f) {
  if (jtype == jtype_differentiator && band.desired >= 0.0001) return band.weight / f;
  return band.weight;
}

remez_grid build_grid(const remez_setup& setup, const filter_symmetry& s) {
  remez_grid grid;
  grid.step = 0.5 / (remez_grid_density * static_cast<double>(s.terms));
  const std::size_t nbands =
      static_cast<std::size_t>(std::clamp(setup.nbands, 1, static_cast<int>(max_bands)));
  auto point_at = [&](double f, std::size_t b) {
    const remez_band& band = setup.bands[b];
    return grid_point{f, desired_value(band, setup.jtype, f), weight_value(band, setup.jtype, f),
                      b};
  };

  double f = setup.bands[0].low;
  if (s.antisymmetric && f < grid.step) f = grid.step;
  for (std::size_t b = 0; b < nbands; ++b) {
    const double upper = setup.bands[b].high;
    if (b > 0) f = setup.bands[b].low;
    // Steps of the grid up to the upper edge; the last point taken is then moved onto it.
    for (;;) {
      // Taken before the edge is tested, so a band narrower than one step still gets a point,
      // which ends up on its upper edge.
      grid.points.push_back(point_at(f, b));
      f += grid.step;
      if (f > upper) break;
    }
    grid.points.back() = point_at(upper, b);
  }
  if (zero_at_half(s) && grid.points.back().f > 0.5 - grid.step) grid.points.pop_back();
  return grid;
}

// The weighted error is unchanged, as weight * Q * (desired / Q - P) = weight * (desired - Q * P).
// Call it once per grid: a second call would apply Q again.
void fold_symmetry(remez_grid& grid, const filter_symmetry& s) {
  if (!s.antisymmetric && s.odd_length) return;
  for (grid_point& p : grid.points) {
    const double q = symmetry_factor(s, p.f);
    p.desired /= q;
    p.weight *= q;
  }
}

}  // namespace systems
