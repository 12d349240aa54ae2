/*
 * Computes the pole and zero lists of three low-pass prototypes and picks among the four by code,
 * the elliptic one being built elsewhere. Each builder first derives its free constant, a circle
 * radius or an epsilon, from the attenuation at whichever edge passband_given selects. It then
 * walks i = 1 to n/2, adding conjugate pairs at angles from pole_angle, and appends the real pole
 * when n is odd. Nothing is kept between calls.
 */
#include "systems/design/iir_approximations.h"

#include <cmath>
#include <numbers>

#include "systems/design/iir_decibels.h"

namespace systems {
namespace {

using common::xcomplex;

constexpr long double pi = std::numbers::pi_v<long double>;

// The conjugate must directly follow its root: later stages detect a pair by comparing an entry
// with the one just before it.
void add_pair(std::vector<xcomplex>& list, xcomplex root) {
  list.push_back(root);
  list.push_back(common::c_conj(root));
}

// (xi e^(j theta) - xi^-1 e^(-j theta)) / 2: the Chebychev pole at Omega_p = 1.
xcomplex chebychev_point(long double xi, long double theta) {
  return {(xi - 1 / xi) / 2 * std::cos(theta), (xi + 1 / xi) / 2 * std::sin(theta)};
}

// (1/eps + sqrt(1/eps^2 + 1))^(1/n).
long double chebychev_xi(long double epsilon, int n) {
  // A positive epsilon makes xi greater than 1, which keeps xi - 1/xi positive and the poles in
  // the left half-plane. For epsilon = 0.75 and n = 1, r = 4/3 and xi = 4/3 + 5/3 = 3.
  const long double r = 1 / epsilon;
  return std::pow(r + std::sqrt(r * r + 1), 1.0L / n);
}

// cosh(n arccosh(Omega_s / Omega_p)): the Chebychev polynomial of order n at the stopband
// edge of a prototype with its passband edge at 1.
long double chebychev_at_stopband(const prototype_request& q) {
  // Needs stopband >= passband, since acosh is NaN below 1. A ratio of 2 with n = 2 gives 7.
  return std::cosh(q.n * std::acosh(q.stopband / q.passband));
}

}  // namespace

long double pole_angle(int i, int n) {
  // For i up to n/2 the angle lies strictly between pi/2 and pi, so the cosine is negative; n = 2,
  // i = 1 gives 3 pi/4.
  return pi / 2 + static_cast<long double>(2 * i - 1) * pi / (2 * static_cast<long double>(n));
}

long double half_odd_cosine(int i, int n) {
  if (2 * i - 1 == n) return 0;
  return std::cos(static_cast<long double>(2 * i - 1) * pi / (2 * static_cast<long double>(n)));
}

analog_system butterworth_prototype(const prototype_request& q) {
  const long double edge = q.passband_given ? q.passband : q.stopband;
  const long double alpha = q.passband_given ? q.alpha_p : q.alpha_s;
  // An alpha of 20 dB has ripple power 99, so with n = 2 the radius is about 0.317 times the edge.
  const long double radius = edge * std::pow(ripple_power(alpha), -1.0L / (2 * q.n));
  analog_system s;
  if (q.images_only) {
    s.circle = pole_circle{radius, q.n};
  } else {
    s.poles.reserve(static_cast<std::size_t>(q.n));
    for (int i = 1; i <= q.n / 2; ++i) add_pair(s.poles, common::c_polar(radius, pole_angle(i, q.n)));
  }
  // The real pole goes into the list even with images_only, because the circle covers only the
  // pairs.
  if (q.n % 2 != 0) s.poles.push_back({-radius, 0});
  s.zeros_at_infinity = q.n;
  s.attenuation_zeros.assign(static_cast<std::size_t>(q.n), 0.0L);
  return s;
}

analog_system chebychev_prototype(const prototype_request& q) {
  // Dividing by the polynomial's value at the stopband edge makes the attenuation there exactly
  // alpha_s.
  const long double epsilon = q.passband_given
                                  ? std::sqrt(ripple_power(q.alpha_p))
                                  : std::sqrt(ripple_power(q.alpha_s)) / chebychev_at_stopband(q);
  const long double xi = chebychev_xi(epsilon, q.n);
  analog_system s;
  for (int i = 1; i <= q.n / 2; ++i) {
    add_pair(s.poles, common::c_scale(chebychev_point(xi, pole_angle(i, q.n)), q.passband));
  }
  if (q.n % 2 != 0) s.poles.push_back({-q.passband * (xi - 1 / xi) / 2, 0});
  s.zeros_at_infinity = q.n;
  for (int i = 1; i <= q.n; ++i) s.attenuation_zeros.push_back(q.passband * half_odd_cosine(i, q.n));
  return s;
}

analog_system inverse_chebychev_prototype(const prototype_request& q) {
  const long double epsilon =
      q.passband_given ? 1 / (std::sqrt(ripple_power(q.alpha_p)) * chebychev_at_stopband(q))
                       : 1 / std::sqrt(ripple_power(q.alpha_s));
  const long double xi = chebychev_xi(epsilon, q.n);
  analog_system s;
  for (int i = 1; i <= q.n / 2; ++i) {
    add_pair(s.poles, common::c_div({q.stopband, 0}, chebychev_point(xi, pole_angle(i, q.n))));
    // The cosine cannot be 0 here: i <= n/2 keeps 2i - 1 below n.
    add_pair(s.zeros, {0, q.stopband / half_odd_cosine(i, q.n)});
  }
  if (q.n % 2 != 0) s.poles.push_back({-q.stopband / ((xi - 1 / xi) / 2), 0});
  // Finite zeros and those at infinity together number n: for n = 5, four and one.
  s.zeros_at_infinity = q.n % 2;
  s.attenuation_zeros.assign(static_cast<std::size_t>(q.n), 0.0L);
  return s;
}

analog_system approximate(std::uint8_t aproximacion, const prototype_request& q) {
  switch (aproximacion) {
    case aprox_chebychev: return chebychev_prototype(q);
    case aprox_chebychev_inverso: return inverse_chebychev_prototype(q);
    case aprox_eliptica: return elliptic_prototype(q);
    default: return butterworth_prototype(q);
  }
}

}  // namespace systems
