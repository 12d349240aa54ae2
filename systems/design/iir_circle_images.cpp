#include "systems/design/iir_circle_images.h"

#include <array>
#include <cmath>
#include <numbers>

#include "common/real6_interval.h"
#include "systems/design/iir_approximations.h"
#include "systems/design/iir_bilinear.h"

namespace systems {
namespace {

// pi/2 as the long double nearest it plus the rest, rounded (within 2^-148 of the rest).
constexpr long double half_pi_high = std::numbers::pi_v<long double> / 2;
constexpr long double half_pi_low = -0xECE675D1FC8F8CBBp-129L;

constexpr long double u = 0x1p-64L;  // unit roundoff of long double

// a[0] + a[1] x + ... + a[9] x^9 by Estrin's scheme: pairs, then powers x^2, x^4, x^8, so
// that the chain of dependent operations is short.
long double estrin(const std::array<long double, 10>& a, long double x) {
  const long double x2 = x * x;
  const long double x4 = x2 * x2;
  const long double low = (a[0] + a[1] * x) + x2 * (a[2] + a[3] * x);
  const long double high = (a[4] + a[5] * x) + x2 * (a[6] + a[7] * x);
  return (low + x4 * high) + x4 * x4 * (a[8] + a[9] * x);
}

// sin r / r and cos r as polynomials in x = r^2 for |r| <= pi/4 (and a little more), their
// Taylor series to x^9: what is left out is below 2^-66 of the results.
// The coefficients (-1)^j / (2j + 1)! and (-1)^j / (2j)!.
constexpr std::array<long double, 10> sine_over_r_series = {
    1.0L, -1.0L / 6.0L, 1.0L / 120.0L, -1.0L / 5040.0L, 1.0L / 362880.0L, -1.0L / 39916800.0L,
    1.0L / 6227020800.0L, -1.0L / 1307674368000.0L, 1.0L / 355687428096000.0L, -1.0L / 121645100408832000.0L};
constexpr std::array<long double, 10> cosine_series = {
    1.0L, -1.0L / 2.0L, 1.0L / 24.0L, -1.0L / 720.0L, 1.0L / 40320.0L, -1.0L / 3628800.0L,
    1.0L / 479001600.0L, -1.0L / 87178291200.0L, 1.0L / 20922789888000.0L, -1.0L / 6402373705728000.0L};

// cos and sin of an angle in [pi/4, 5 pi/4], within 2^-58 of exact in relative terms (about
// 6 u is reached): reduction by k pi/2, k = 1 or 2, where a - k half_pi_high is exact and
// the reduced angle within u of exact; sums of terms that fall off fast. Nothing for
// other angles, or for a reduced angle so small that the low part of pi/2 would matter.
std::optional<common::xcomplex> fast_unit(long double angle) {
  if (!(angle >= half_pi_high / 2 && angle <= 2.5L * half_pi_high)) return std::nullopt;
  const int k = angle < 1.5L * half_pi_high ? 1 : 2;
  const long double r = (angle - k * half_pi_high) - k * half_pi_low;
  if (!(std::fabs(r) >= 0x1p-40L)) return std::nullopt;
  const long double x = r * r;
  const long double sine = r * estrin(sine_over_r_series, x);
  const long double cos_r = estrin(cosine_series, x);
  if (k == 1) return common::xcomplex{-sine, cos_r};
  return common::xcomplex{-cos_r, -sine};
}

// The difference of the two cosines (and sines): 2^-58 here, 2^-60 for the library's; the
// products with the radius add u each way. Generously: 2^-57 of each part.
constexpr long double part_spread = 0x1p-57L;

}  // namespace

std::optional<common::xcomplex> verified_image(long double radius, long double angle) {
  const std::optional<common::xcomplex> unit = fast_unit(angle);
  if (!unit) return std::nullopt;
  const common::xcomplex s{radius * unit->R, radius * unit->I};
  const long double spread = (std::fabs(s.R) + std::fabs(s.I)) * part_spread;
  const long double d = (1 - s.R) * (1 - s.R) + s.I * s.I;
  // The bound below takes |1 - s| to change by less than 2^-10 of itself.
  if (!(d >= 0x1p-1000L && d <= 0x1p1000L) || !(spread * spread <= d * 0x1p-20L)) return std::nullopt;
  // The bilinear transform with one division: num / d and 2 Omega / d through 1 / d, within
  // 9 u (1 + sigma^2 + Omega^2 + |num|) / d of exact, as the plain formula is within 8 u.
  // |Z(s1) - Z(s2)| <= 2 |s1 - s2| / (|1 - s| - |s1 - s2|)^2 for Z = (1 + s) / (1 - s). An
  // eighth more covers the rounding of the bound itself.
  const long double num = 1 - s.R * s.R - s.I * s.I;
  const long double reciprocal = 1 / d;
  const common::xcomplex z{num * reciprocal, 2 * s.I * reciprocal};
  const long double bound =
      1.125L * (2.2L * spread + 64 * u * (1 + s.R * s.R + s.I * s.I + std::fabs(num))) * reciprocal;
  if (!common::stores_alike_within(z.R, bound) || !common::stores_alike_within(z.I, bound)) return std::nullopt;
  return z;
}

void append_circle_images(const pole_circle& circle, std::vector<common::xcomplex>& out) {
  for (int i = 1; i <= circle.n / 2; ++i) {
    const long double angle = pole_angle(i, circle.n);
    const std::optional<common::xcomplex> verified = verified_image(circle.radius, angle);
    const common::xcomplex image = verified ? *verified : bilinear(common::c_polar(circle.radius, angle));
    out.push_back(image);
    out.push_back(common::c_conj(image));
  }
}

}  // namespace systems
