#include "systems/design/fir_interpolation.h"

#include <cmath>
#include <numbers>

namespace systems {

void lagrange_weights(std::span<const double> x, std::span<double> ad) {
  for (std::size_t j = 0; j < x.size(); ++j) {
    double product = 1;
    for (std::size_t k = 0; k < x.size(); ++k) {
      if (k != j) product *= 2 * (x[j] - x[k]);
    }
    ad[j] = 1 / product;
  }
}

reference_polynomial level_reference(const remez_grid& grid, std::span<const double> grid_x,
                                     std::span<const std::size_t> reference) {
  reference_polynomial p;
  p.count = reference.size();
  for (std::size_t j = 0; j < p.count; ++j) p.x[j] = grid_x[reference[j]];
  lagrange_weights(std::span<const double>(p.x.data(), p.count),
                   std::span<double>(p.ad.data(), p.count));
  // A polynomial of degree count - 2 has a zero divided difference over count points:
  // sum ad[j] y[j] = 0 fixes delta.
  double numerator = 0;
  double denominator = 0;
  double alternating = 1;
  for (std::size_t j = 0; j < p.count; ++j) {
    const grid_point& g = grid.points[reference[j]];
    numerator += p.ad[j] * g.desired;
    denominator += alternating * p.ad[j] / g.weight;
    alternating = -alternating;
  }
  p.delta = -numerator / denominator;
  alternating = 1;
  for (std::size_t j = 0; j < p.count; ++j) {
    const grid_point& g = grid.points[reference[j]];
    p.y[j] = g.desired + alternating * p.delta / g.weight;
    alternating = -alternating;
  }
  return p;
}

double evaluate_reference(const reference_polynomial& p, double x) {
  double numerator = 0;
  double denominator = 0;
  for (std::size_t j = 0; j < p.count; ++j) {
    const double difference = x - p.x[j];
    if (difference == 0) return p.y[j];
    const double c = p.ad[j] / difference;
    numerator += c * p.y[j];
    denominator += c;
  }
  return numerator / denominator;
}

namespace {

using two_values = double __attribute__((vector_size(2 * sizeof(double))));
using two_flags = long long __attribute__((vector_size(2 * sizeof(double))));
using four_values = double __attribute__((vector_size(4 * sizeof(double))));
using four_flags = long long __attribute__((vector_size(4 * sizeof(double))));

// The same operations as evaluate_reference, on `lanes` points at a time; a point that meets
// a reference point is done again alone, for the value there. Returns where the points that
// do not fill the lanes begin.
template <class lane_values, class lane_flags>
[[gnu::always_inline]] inline std::size_t evaluate_in_lanes(const reference_polynomial& p,
                                                            std::span<const double> x,
                                                            std::span<double> values) {
  constexpr std::size_t lanes = sizeof(lane_values) / sizeof(double);
  std::size_t l = 0;
  for (; l + lanes <= x.size(); l += lanes) {
    lane_values at;
    for (std::size_t k = 0; k < lanes; ++k) at[k] = x[l + k];
    lane_values numerator{}, denominator{};
    lane_flags hit{};
    for (std::size_t j = 0; j < p.count; ++j) {
      const lane_values difference = at - p.x[j];
      hit |= difference == 0;
      const lane_values c = p.ad[j] / difference;
      numerator += c * p.y[j];
      denominator += c;
    }
    const lane_values quotient = numerator / denominator;
    for (std::size_t k = 0; k < lanes; ++k)
      values[l + k] = hit[k] != 0 ? evaluate_reference(p, x[l + k]) : quotient[k];
  }
  return l;
}

// Four points in the 256-bit registers, where the processor has them: the divisions are the
// work, and those registers divide twice the doubles at a time. No fused multiply-add is
// enabled, so every rounding stays as written.
[[gnu::target("avx")]] std::size_t evaluate_in_four_lanes(const reference_polynomial& p,
                                                        std::span<const double> x,
                                                        std::span<double> values) {
  return evaluate_in_lanes<four_values, four_flags>(p, x, values);
}

}  // namespace

void evaluate_reference_at(const reference_polynomial& p, std::span<const double> x,
                           std::span<double> values) {
  static const bool wide = __builtin_cpu_supports("avx");
  std::size_t l = wide ? evaluate_in_four_lanes(p, x, values) : evaluate_in_lanes<two_values, two_flags>(p, x, values);
  for (; l < x.size(); ++l) values[l] = evaluate_reference(p, x[l]);
}

namespace {

using series = std::array<double, remez_max_terms + 1>;  // sum s[m] T_m(x)

// (scale x + offset) times a series in x, with x T_0 = T_1 and x T_m = (T_{m+1} + T_{m-1}) / 2.
series times_linear(const series& s, double scale, double offset) {
  series out{};
  for (std::size_t m = 0; m + 1 < s.size(); ++m) {
    if (s[m] == 0) continue;
    out[m] += offset * s[m];
    if (m == 0) {
      out[1] += scale * s[0];
    } else {
      out[m + 1] += scale * s[m] / 2;
      out[m - 1] += scale * s[m] / 2;
    }
  }
  return out;
}

}  // namespace

std::array<double, remez_max_terms> cosine_coefficients(const reference_polynomial& p,
                                                        std::size_t terms, double x_first,
                                                        double x_last) {
  // t = scale x + offset maps [x_last, x_first] onto [-1, 1]: P is sampled where the grid lies,
  // so that no sample is extrapolated far from the reference.
  const double scale = 2 / (x_first - x_last);
  const double offset = -(x_first + x_last) / (x_first - x_last);
  const std::size_t period = 2 * terms - 1;
  const double points = static_cast<double>(period);
  // Every angle below is 2 pi m / points for some m < points: each cosine computed once.
  std::array<double, 2 * remez_max_terms> cosine_of{};
  for (std::size_t m = 0; m < period; ++m) cosine_of[m] = std::cos(2 * std::numbers::pi * static_cast<double>(m) / points);
  std::array<double, remez_max_terms> samples{};
  for (std::size_t n = 0; n < terms; ++n) {
    const double t = cosine_of[n];
    samples[n] = evaluate_reference(p, (t - offset) / scale);
  }
  // P = sum c[k] T_k(t). Samples n and 2 terms - 1 - n are equal: each inner one counts twice.
  std::array<double, remez_max_terms> c{};
  for (std::size_t k = 0; k < terms; ++k) {
    double sum = samples[0];
    for (std::size_t n = 1; n < terms; ++n) sum += 2 * samples[n] * cosine_of[k * n % period];
    c[k] = (k == 0 ? 1.0 : 2.0) * sum / points;
  }
  // The same polynomial over T_k(x) = cos(k w), by Clenshaw's recurrence on series in x.
  series b1{};
  series b2{};
  for (std::size_t k = terms; k-- > 1;) {
    series b0 = times_linear(b1, 2 * scale, 2 * offset);
    for (std::size_t m = 0; m < b0.size(); ++m) b0[m] -= b2[m];
    b0[0] += c[k];
    b2 = b1;
    b1 = b0;
  }
  series total = times_linear(b1, scale, offset);
  total[0] += c[0];
  for (std::size_t m = 0; m < total.size(); ++m) total[m] -= b2[m];
  std::array<double, remez_max_terms> a{};
  for (std::size_t k = 0; k < terms; ++k) a[k] = total[k];
  return a;
}

std::array<double, remez_max_terms> half_impulse_response(
    const std::array<double, remez_max_terms>& a, const filter_symmetry& s) {
  const std::size_t r = s.terms;
  // a[k] beyond the polynomial's terms is 0.
  auto coef = [&](std::size_t k) { return k < r ? a[k] : 0.0; };
  std::array<double, remez_max_terms> h{};
  if (!s.antisymmetric && s.odd_length) {
    // sum a[k] cos(k w): the middle tap a[0], the others a[k] / 2.
    for (std::size_t j = 0; j + 1 < r; ++j) h[j] = coef(r - 1 - j) / 2;
    h[r - 1] = coef(0);
    return h;
  }
  // Q P as a sum over m = 1..terms (+1) of b[m] times cos((m - 1/2) w), sin(m w) or
  // sin((m - 1/2) w); the tap m places (or m - 1/2) before the middle is b[m] / 2.
  std::array<double, remez_max_terms + 1> b{};
  if (!s.antisymmetric) {  // cos(w/2) cos(k w) = (cos((k + 1/2) w) + cos((k - 1/2) w)) / 2
    b[1] = coef(0) + coef(1) / 2;
    for (std::size_t m = 2; m <= r; ++m) b[m] = (coef(m - 1) + coef(m)) / 2;
  } else if (s.odd_length) {  // sin(w) cos(k w) = (sin((k + 1) w) - sin((k - 1) w)) / 2
    b[1] = coef(0) - coef(2) / 2;
    for (std::size_t m = 2; m <= r; ++m) b[m] = (coef(m - 1) - coef(m + 1)) / 2;
  } else {  // sin(w/2) cos(k w) = (sin((k + 1/2) w) - sin((k - 1/2) w)) / 2
    b[1] = coef(0) - coef(1) / 2;
    for (std::size_t m = 2; m <= r; ++m) b[m] = (coef(m - 1) - coef(m)) / 2;
  }
  for (std::size_t j = 0; j < r; ++j) h[j] = b[r - j] / 2;
  // An odd antisymmetric filter has its middle tap, 0, at h[r] (already 0).
  return h;
}

}  // namespace systems
