#include "common/complex.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>

namespace common {

namespace {

constexpr long double pi = std::numbers::pi_v<long double>;
constexpr long double infinity = std::numeric_limits<long double>::infinity();
constexpr long double not_a_number = std::numeric_limits<long double>::quiet_NaN();

// 10^0 .. 10^27, every one exact (5^27 < 2^64); their reciprocals are correctly rounded.
constexpr int largest_exact_power_of_ten = 27;
constexpr auto powers_of_ten = [] {
  std::array<long double, largest_exact_power_of_ten + 1> p{};
  p[0] = 1;
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
  return p;
}();

// f * g, where an exact zero factor wins over an infinite one: e^1e5 * sin 0 is 0, not NaN.
long double product(long double f, long double g) {
  if ((f == 0 && std::isinf(g)) || (g == 0 && std::isinf(f))) return 0;
  return f * g;
}

// part / 0, without dividing.
long double over_zero(long double part) {
  if (part == 0) return 0;
  if (std::isnan(part)) return part;
  return std::copysign(infinity, part);
}

}  // namespace

xcomplex c_div(xcomplex a, xcomplex b) {
  if (b.R == 0 && b.I == 0) return {over_zero(a.R), over_zero(a.I)};
  // Scaled by the larger part of b so that |b|^2 is never formed: no overflow of the
  // intermediate terms, and a real divisor divides each part exactly once.
  if (std::fabs(b.R) >= std::fabs(b.I)) {
    const long double ratio = b.I / b.R;
    const long double denominator = b.R + b.I * ratio;
    return {(a.R + a.I * ratio) / denominator, (a.I - a.R * ratio) / denominator};
  }
  const long double ratio = b.R / b.I;
  const long double denominator = b.R * ratio + b.I;
  return {(a.R * ratio + a.I) / denominator, (a.I * ratio - a.R) / denominator};
}

xcomplex c_reciprocal(xcomplex a) { return c_div({1, 0}, a); }

long double c_modulus(xcomplex a) { return std::hypot(a.R, a.I); }

long double c_argument(xcomplex a) {
  if (a.I == 0) {
    // Tested first: atan2 would give -pi for a negative zero imaginary part.
    if (a.R < 0) return pi;
    if (std::isnan(a.R)) return a.R;
    return 0;
  }
  // +-pi/2 when the real part is 0 (of either sign). Just below the negative real axis
  // the result can round to -pi, which the interval excludes.
  const long double angle = std::atan2(a.I, a.R);
  return angle <= -pi ? pi : angle;
}

xcomplex c_log(xcomplex a) { return {std::log(c_modulus(a)), c_argument(a)}; }

xcomplex c_exp(xcomplex a) {
  const long double magnitude = std::exp(a.R);
  return {product(magnitude, std::cos(a.I)), product(magnitude, std::sin(a.I))};
}

xcomplex c_sqrt(xcomplex a) {
  // t = sqrt((|Re| + |z|) / 2) is the larger part of the root and w = Im / 2t the other,
  // so nothing cancels; the quadrant then puts them in place.
  const long double t = std::sqrt(std::fabs(a.R) / 2 + c_modulus(a) / 2);
  const long double w = a.I == 0 ? 0 : a.I / (2 * t);
  if (a.R >= 0) return {t, w};
  if (a.I >= 0) return {w, t};
  return {-w, -t};
}

xcomplex c_cos(xcomplex a) {
  // cos(x + jy) = cos x cosh y - j sin x sinh y.
  return {product(std::cos(a.R), std::cosh(a.I)), -product(std::sin(a.R), std::sinh(a.I))};
}

xcomplex c_polar(long double modulus, long double angle) {
  return {product(modulus, std::cos(angle)), product(modulus, std::sin(angle))};
}

int sign(long double x) {
  if (x > 0) return 1;
  if (x < 0) return -1;
  return 0;
}

long double tangent(long double x) { return std::tan(x); }

long double hyperbolic_cosine(long double x) { return std::cosh(x); }

long double inverse_hyperbolic_cosine(long double x) {
  if (!(x >= 1)) return not_a_number;  // NaN too
  return std::acosh(x);
}

long double power(long double x, long double y) {
  if (x == 0) {
    if (y > 0) return 0;
    if (y == 0) return 1;
    if (y < 0) return infinity;
    return not_a_number;
  }
  const long double magnitude = std::pow(std::fabs(x), y);
  if (x > 0) return magnitude;
  const bool odd = std::isfinite(y) && std::fmod(std::round(y), 2.0L) != 0;
  return odd ? -magnitude : magnitude;
}

long double log10_of(long double x) {
  // The library's log10 can miss an exact power of ten by one unit, and callers take the
  // integer part of the result (the digits of a number). For the long double nearest 10^k
  // the correctly rounded logarithm is k itself.
  const long double logarithm = std::log10(x);
  const long double k = std::round(logarithm);
  if (std::fabs(k) <= largest_exact_power_of_ten) {
    const long double p = powers_of_ten[static_cast<std::size_t>(std::fabs(k))];
    if (x == (k >= 0 ? p : 1 / p)) return k;
  }
  return logarithm;
}

long double wrap_angle(long double angle) {
  if (!std::isfinite(angle)) return not_a_number;
  const long double turn = 2 * pi;
  // The remainder is exact and lies in [-pi, pi].
  const long double wrapped = std::remainder(angle, turn);
  return wrapped <= -pi ? wrapped + turn : wrapped;
}

}  // namespace common
