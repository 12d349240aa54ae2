/*
 * Evaluates H(e^jw) on the unit circle geometrically: the modulus is the gain times the distances
 * to the zeros over those to the poles, while phase and group delay add one term per root. The
 * modulus works from a copy of the roots made at construction, so response_at builds that copy for
 * a single value; phase and delay read the record directly.
 */
#include "systems/design/frequency_response.h"

#include <cmath>
#include <numbers>

namespace systems {
namespace {

constexpr long double pi = std::numbers::pi_v<long double>;
constexpr long double modulus_ceiling = 1e38L;
constexpr long double modulus_floor = 1e-37L;
constexpr long double result_ceiling = 1e38L;
constexpr long double capped_result = 1e30L;
constexpr long double off_the_top = 10;
// Compared with a squared distance, so it takes in roots within 1e-5 of the point.
constexpr long double unit_circle_band = 1e-10L;

long double distance(long double c, long double s, long double re, long double im) {
  const long double dr = c - re;
  const long double di = s - im;
  return std::sqrt(dr * dr + di * di);
}

// The angle of e^jw - root, as the sum of arctangents takes it.
long double root_angle(long double c, long double s, const common::complex& root) {
  const long double re = root.R, im = root.I;
  // A vertical difference would divide by zero below; a root exactly at the point adds no angle.
  if (c == re) {
    const long double dy = s - im;
    return dy > 0 ? pi / 2 : dy < 0 ? -pi / 2 : 0;
  }
  // The arctangent covers only the right half plane, so a point left of the root needs pi more:
  // root 0 at w = pi gives pi, not 0.
  return std::atan((s - im) / (c - re)) + (re > c ? pi : 0);
}

}  // namespace

magnitude_response::magnitude_response(const tipo_ficha_filtro& r)
    : zeros_(systems::zero_count(r)),
      poles_(systems::pole_count(r)),
      gain_(std::fabs(static_cast<long double>(r.K))),
      pole_value_(static_cast<long double>(r.limmp) + off_the_top),
      floor_value_(static_cast<long double>(r.limaa) + off_the_top) {
  for (std::size_t i = 0; i < zeros_; ++i) {
    zero_re_[i] = static_cast<double>(static_cast<long double>(r.ceros[i].R));
    zero_im_[i] = static_cast<double>(static_cast<long double>(r.ceros[i].I));
  }
  for (std::size_t i = 0; i < poles_; ++i) {
    pole_re_[i] = static_cast<double>(static_cast<long double>(r.polos[i].R));
    pole_im_[i] = static_cast<double>(static_cast<long double>(r.polos[i].I));
  }
}

long double magnitude_response::at(long double w, response_kind kind) const {
  const long double c = std::cos(w), s = std::sin(w);
  long double m = gain_;
  for (std::size_t i = 0; i < zeros_; ++i) {
    m *= distance(c, s, zero_re_[i], zero_im_[i]);
    // Tested after every factor, zeros before poles; enclose() bounds the same partial products,
    // so a new order here must be matched there.
    if (m > modulus_ceiling) m = pole_value_;
  }
  for (std::size_t i = 0; i < poles_; ++i) {
    const long double d = distance(c, s, pole_re_[i], pole_im_[i]);
    m = d == 0 ? pole_value_ : m / d;
    if (m > modulus_ceiling) m = pole_value_;
  }
  long double result = m;
  // The floor test keeps zero out of the logarithm; a modulus of 0.1 gives 20 dB.
  if (kind == response_kind::attenuation) result = m <= modulus_floor ? floor_value_ : -20 * std::log10(m);
  return result > result_ceiling ? capped_result : result;
}

long double response_at(const tipo_ficha_filtro& r, long double w, response_kind kind) {
  return magnitude_response(r).at(w, kind);
}

long double phase_at(const tipo_ficha_filtro& r, long double w) {
  const long double c = std::cos(w), s = std::sin(w);
  long double phi = static_cast<long double>(r.K) < 0 ? pi : 0;
  // The sum may pass several turns and is folded afterwards: 3.5 pi becomes 1.5 pi, then -0.5 pi.
  for (std::size_t i = 0; i < systems::zero_count(r); ++i) phi += root_angle(c, s, r.ceros[i]);
  for (std::size_t i = 0; i < systems::pole_count(r); ++i) phi -= root_angle(c, s, r.polos[i]);
  while (std::fabs(phi) > pi) phi += phi > 0 ? -2 * pi : 2 * pi;
  return phi;
}

group_delay group_delay_at(const tipo_ficha_filtro& r, long double w) {
  // Exact at the points where the library's cosine and sine are not.
  long double c = std::cos(w), s = std::sin(w);
  if (w == 0) {
    c = 1, s = 0;
  } else if (w == pi) {
    c = -1, s = 0;
  } else if (w == pi / 2) {
    c = 0, s = 1;
  }
  group_delay result;
  long double sum = 0;
  const auto add = [&](const common::complex& root, long double sign) {
    const long double re = root.R, im = root.I;
    const long double u = re * c + im * s;
    // The squared distance from e^jw to the root, expanded.
    const long double b = re * re + im * im + 1 - 2 * u;
    if (std::fabs(b) <= unit_circle_band) {
      result.infinite = true;
      return;
    }
    // The derivative of this root's angle by w. A pole at 0.5 with w = 0 has u = 0.5 and b = 0.25,
    // so it adds -2, a delay of 2 samples after the final negation.
    sum += sign * (1 - u) / b;
  };
  for (std::size_t i = 0; i < systems::zero_count(r); ++i) add(r.ceros[i], 1);
  for (std::size_t i = 0; i < systems::pole_count(r); ++i) add(r.polos[i], -1);
  result.samples = -sum;
  return result;
}

}  // namespace systems
