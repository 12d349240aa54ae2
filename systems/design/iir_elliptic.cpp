// The elliptic prototype by three descending Landen transformations: the modulus chain A_i
// and the constants C_j take the degree equation from an order-n Chebychev-like problem
// (where everything is explicit) back to the elliptic one, zeros and poles alike.
#include <array>
#include <cmath>
#include <numbers>

#include "systems/design/iir_approximations.h"
#include "systems/design/iir_decibels.h"

namespace systems {
namespace {

using common::xcomplex;

constexpr long double pi = std::numbers::pi_v<long double>;
constexpr int landen_steps = 3;

// x + sqrt(x^2 - 1) and x + sqrt(x^2 + 1).
long double up_cosh(long double x) { return x + std::sqrt(x * x - 1); }
long double up_sinh(long double x) { return x + std::sqrt(x * x + 1); }

}  // namespace

analog_system elliptic_prototype(const prototype_request& q) {
  const int n = q.n;
  const int m = n / 2;
  const long double order = static_cast<long double>(n);

  std::array<long double, landen_steps + 1> A{};
  A[0] = std::sqrt(q.stopband / q.passband);
  for (int i = 1; i <= landen_steps; ++i) A[i] = up_cosh(A[i - 1] * A[i - 1]);
  const long double omega_m = std::sqrt(q.passband * q.stopband);

  std::array<long double, landen_steps + 1> C{};
  C[landen_steps] = std::pow(2.0L, order - 1) * std::pow(A[landen_steps], order);
  std::vector<long double> X;
  for (int i = 1; i <= m; ++i) X.push_back(A[landen_steps] / half_odd_cosine(i, n));
  for (int j = landen_steps - 1; j >= 0; --j) {
    C[j] = std::sqrt((C[j + 1] + 1 / C[j + 1]) / 2);
    for (long double& x : X) x = (x + 1 / x) / (2 * A[j]);
  }

  analog_system s;
  for (const long double x : X) {
    s.zeros.push_back({0, omega_m * x});
    s.zeros.push_back({0, -omega_m * x});
  }
  s.zeros_at_infinity = n % 2;

  const long double epsilon = q.passband_given ? std::sqrt(ripple_power(q.alpha_p))
                                               : std::sqrt(ripple_power(q.alpha_s)) / (C[0] * C[0]);
  long double v = 1 / (epsilon * C[0]);
  for (int i = 0; i < landen_steps; ++i) v = up_sinh(v * C[i]);
  const long double w = C[landen_steps] / v;
  const long double rho = std::pow(up_sinh(w), 1 / order);

  auto descend = [&A](xcomplex z) {
    for (int j = landen_steps; j >= 0; --j) {
      z = common::c_scale(common::c_sub(z, common::c_reciprocal(z)), 1 / (2 * A[j]));
    }
    return z;
  };
  for (int i = 1; i <= m; ++i) {
    const xcomplex z = common::c_polar(rho, pi / 2 + pi / (2 * order) - i * pi / order);
    const xcomplex pole = common::c_scale(descend(z), omega_m);
    s.poles.push_back(pole);
    s.poles.push_back(common::c_conj(pole));
  }
  if (n % 2 != 0) {
    // A real start stays real: (z - 1/z) / 2A of a real z.
    long double z = rho;
    for (int j = landen_steps; j >= 0; --j) z = (z - 1 / z) / (2 * A[j]);
    s.poles.push_back({omega_m * z, 0});
    s.attenuation_zeros.push_back(0);
  }
  for (const xcomplex& zero : s.zeros) {
    s.attenuation_zeros.push_back(q.passband * q.stopband / zero.I);
  }
  return s;
}

}  // namespace systems
