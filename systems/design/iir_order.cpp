/*
 * Estimates a prototype order by comparing the spread of the two attenuations with the spread of
 * the two edges, both on a scale set by the approximation. estimate_order then turns that ratio
 * into a bounded integer.
 */
#include "systems/design/iir_order.h"

#include <cmath>

#include "systems/design/iir_decibels.h"
#include "systems/design/system_record.h"

namespace systems {
namespace {

// Three Landen steps on x: x := x^2, then x := x + sqrt(x^2 - 1).
long double landen_thrice(long double x) {
  // Needs x >= 1; below that the root is NaN, which estimate_order reports as order 0.
  for (int step = 0; step < 3; ++step) {
    x = x * x;
    x = x + std::sqrt(x * x - 1);
  }
  return x;
}

}  // namespace

long double order_ratio(std::uint8_t aproximacion, long double alpha_p, long double alpha_s,
                        long double omega_p, long double omega_s) {
  const long double k1 = std::sqrt(ripple_power(alpha_p) / ripple_power(alpha_s));
  switch (aproximacion) {
    case aprox_butterworth: return std::log(1 / k1) / std::log(omega_s / omega_p);
    case aprox_eliptica: {
      const long double q = landen_thrice(std::sqrt(1 / k1));
      const long double l = landen_thrice(std::sqrt(omega_s / omega_p));
      return std::log(2 * q) / std::log(2 * l);
    }
    default: return std::acosh(1 / k1) / std::acosh(omega_s / omega_p);
  }
}

int estimate_order(std::uint8_t aproximacion, long double alpha_p, long double alpha_s,
                   long double omega_p, long double omega_s) {
  const long double ratio = order_ratio(aproximacion, alpha_p, alpha_s, omega_p, omega_s);
  // Negated so that NaN fails the test as well.
  if (!(ratio >= 0)) return 0;
  // Must precede the cast, since converting an infinite or huge value to int is undefined.
  if (ratio >= max_estimated_order - 1) return max_estimated_order;
  // A Butterworth with 1/k1 = 100 and an edge ratio of 10 has ratio 2 and gets order 3.
  return static_cast<int>(std::trunc(ratio)) + 1;
}

}  // namespace systems
