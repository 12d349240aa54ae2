#include "systems/design/fir_remez.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "systems/design/fir_grid.h"
#include "systems/design/fir_interpolation.h"

namespace systems {
namespace {

using reference_set = std::vector<std::size_t>;

bool bands_in_range(const remez_setup& setup) {
  const int nbands = std::max(setup.nbands, 1);
  if (nbands > static_cast<int>(max_bands)) return false;
  for (int b = 0; b < nbands; ++b) {
    const remez_band& band = setup.bands[static_cast<std::size_t>(b)];
    // Negated comparisons so that a NaN edge fails too.
    if (!(band.low >= 0 && band.high <= 0.5 && band.low <= band.high)) return false;
  }
  return true;
}

bool grid_values_usable(const remez_grid& grid) {
  return std::all_of(grid.points.begin(), grid.points.end(), [](const grid_point& p) {
    return std::isfinite(p.desired) && std::isfinite(p.weight) && p.weight > 0;
  });
}

// The first guess: extremal frequencies spread evenly over the grid, the last on its end.
reference_set initial_reference(std::size_t grid_size, std::size_t terms) {
  reference_set reference(terms + 1);
  const double spacing = static_cast<double>(grid_size - 1) / static_cast<double>(terms);
  for (std::size_t j = 0; j < terms; ++j) {
    reference[j] = static_cast<std::size_t>(static_cast<double>(j) * spacing);
  }
  reference[terms] = grid_size - 1;
  return reference;
}

struct extremum {
  std::size_t index;
  double error;
};

// Where sign * error is largest over [from, to), starting from `best`; ties keep the earlier.
extremum largest_with_sign(const std::vector<double>& error, std::size_t from, std::size_t to,
                           double sign, extremum best) {
  // sign is +1 or -1, so sign * e > sign * b is e > b or e < b; chosen without branches,
  // which the error curve's ups and downs would mispredict.
  const bool upward = sign > 0;
  for (std::size_t l = from; l < to; ++l) {
    const double e = error[l];
    const bool better = upward ? e > best.error : e < best.error;
    best.index = better ? l : best.index;
    best.error = better ? e : best.error;
  }
  return best;
}

// The reference of the next iteration, or an empty set when the current one is optimal on
// the grid: no error exceeds the deviation by more than `slack`.
//
// Each reference point moves to where the error, with the sign it has there, is largest
// between the new place of the point before it and the old place of the point after it; so
// the signs keep alternating and no point falls below the deviation. Then an extremum of the
// opposite sign beyond either end may join, and the ends with the smaller errors leave until
// the reference has its size again.
reference_set next_reference(const std::vector<double>& error, const reference_set& reference,
                             double first_sign, double deviation, double slack) {
  double largest = 0;
  for (double e : error) largest = std::max(largest, std::fabs(e));
  if (largest <= deviation + slack) return {};

  const std::size_t count = reference.size();
  std::vector<extremum> moved;
  double sign = first_sign;
  std::size_t from = 0;
  for (std::size_t j = 0; j < count; ++j) {
    const std::size_t to = j + 1 < count ? reference[j + 1] : error.size();
    moved.push_back(largest_with_sign(error, from, to, sign, {reference[j], error[reference[j]]}));
    from = moved.back().index + 1;
    sign = -sign;
  }
  const double before_sign = -first_sign;
  const extremum before = largest_with_sign(error, 0, moved.front().index, before_sign,
                                            {moved.front().index, before_sign * deviation});
  if (before.index != moved.front().index) moved.insert(moved.begin(), before);
  const double after_sign = sign;  // opposite to the last point's
  const extremum after = largest_with_sign(error, moved.back().index + 1, error.size(), after_sign,
                                           {moved.back().index, after_sign * deviation});
  if (after.index != moved.back().index) moved.push_back(after);
  while (moved.size() > count) {
    if (std::fabs(moved.front().error) <= std::fabs(moved.back().error)) {
      moved.erase(moved.begin());
    } else {
      moved.pop_back();
    }
  }
  reference_set next;
  for (const extremum& e : moved) next.push_back(e.index);
  return next;
}

// The size of the weighted error: the largest desired value times its weight.
double error_scale(const remez_grid& grid) {
  double scale = 0;
  for (const grid_point& p : grid.points) scale = std::max(scale, std::fabs(p.desired * p.weight));
  return scale;
}

struct exchange_outcome {
  remez_code code = remez_done;
  int iterations = 0;
  reference_polynomial polynomial;  // of the last reference levelled
  reference_set reference;          // that reference
};

// Level, measure the error on the grid, exchange, until the reference stays, the error is
// level with the deviation, or the iterations run out. Two deviations, or a deviation and the
// largest error, closer than the slack count as equal: rounding in the levelling is not a
// change of the approximation. Pre: the grid holds at least terms + 1 points.
exchange_outcome run_exchange(const remez_grid& grid, const std::vector<double>& x,
                              std::size_t terms) {
  std::vector<double> error(grid.points.size());
  const double scale = error_scale(grid);

  exchange_outcome out;
  reference_set reference = initial_reference(grid.points.size(), terms);
  double previous = -1;
  for (int iteration = 1; iteration <= remez_max_iterations; ++iteration) {
    out.iterations = iteration;
    out.polynomial = level_reference(grid, x, reference);
    out.reference = reference;
    const double deviation = std::fabs(out.polynomial.delta);
    if (!std::isfinite(deviation)) {
      out.code = remez_degenerate;
      return out;
    }
    const double slack = std::max(1e-9 * deviation, 1e-13 * scale);
    if (deviation < previous - slack) {
      out.code = remez_not_converged;
      return out;
    }
    previous = deviation;
    evaluate_reference_at(out.polynomial, x, error);
    for (std::size_t l = 0; l < error.size(); ++l)
      error[l] = (error[l] - grid.points[l].desired) * grid.points[l].weight;
    const double first_sign = out.polynomial.delta >= 0 ? 1.0 : -1.0;
    reference_set next = next_reference(error, reference, first_sign, deviation, slack);
    if (next.empty() || next == reference) break;
    reference = std::move(next);
  }
  return out;
}

}  // namespace

remez_result remez_exchange(const remez_setup& setup) {
  remez_result result;
  if (setup.nfilt < remez_min_length || setup.nfilt > remez_max_length) {
    result.code = remez_bad_length;
    return result;
  }
  if (setup.jtype < jtype_multiband || setup.jtype > jtype_hilbert) {
    result.code = remez_bad_type;
    return result;
  }
  result.code = remez_degenerate;
  if (!bands_in_range(setup)) return result;
  const filter_symmetry symmetry = symmetry_of(setup.nfilt, setup.jtype);
  remez_grid grid = build_grid(setup, symmetry);
  fold_symmetry(grid, symmetry);
  if (grid.points.size() < symmetry.terms + 1 || !grid_values_usable(grid)) return result;

  // x = cos 2 pi f of every grid point, once for the whole exchange.
  std::vector<double> x(grid.points.size());
  for (std::size_t l = 0; l < x.size(); ++l) x[l] = std::cos(2 * std::numbers::pi * grid.points[l].f);
  const exchange_outcome outcome = run_exchange(grid, x, symmetry.terms);
  if (outcome.code == remez_degenerate) return result;
  const auto half = half_impulse_response(
      cosine_coefficients(outcome.polynomial, symmetry.terms, x.front(), x.back()), symmetry);
  const std::size_t half_length = static_cast<std::size_t>((setup.nfilt + 1) / 2);
  if (!std::all_of(half.begin(), half.begin() + static_cast<long>(half_length),
                   [](double h) { return std::isfinite(h); })) {
    return result;
  }
  std::copy_n(half.begin(), half_length, result.half.begin());
  result.code = outcome.code;
  result.half_length = half_length;
  result.iterations = outcome.iterations;
  result.deviation = std::fabs(outcome.polynomial.delta);
  result.extremal_count = outcome.reference.size();
  for (std::size_t j = 0; j < outcome.reference.size(); ++j) {
    result.extremals[j] = grid.points[outcome.reference[j]].f;
  }
  return result;
}

}  // namespace systems
