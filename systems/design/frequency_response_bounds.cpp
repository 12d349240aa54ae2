// magnitude_response::enclose: the modulus in double, frequencies side by side in the vector
// registers, with a proven bound on its distance from what at() computes in long double.
//
// E is |H| computed exactly from the stored gain (extended) and roots (doubles) at the given w.
// The fast modulus F and at()'s modulus L are each within a relative bound of E:
//  - e^jw: double cos and sin of w rounded to double are within e_fast of cos w, sin w in
//    each part; at()'s cosl and sinl within e_extended. A distance d to a root then moves by
//    at most 1.5 e (the length of that error) and so by the share 1.5 e / d of itself.
//  - roundings: F squares each distance (dr^2 + di^2, 4 roundings, one more allowed for an
//    underflowing square), multiplies the squares and divides zeros' by poles', takes one
//    square root and multiplies by the gain, itself rounded from extended to double: within
//    (3n + 4) u. L rounds 3 times in each distance and once in each product or quotient:
//    within 4n u'.
// The shares add up (they are far below 1e-6, where the products of 1 + x stay within a
// hundredth of the sums: the 1.01s). The attenuation adds the error of each log10.
//
// Assumed of the C library (several times what its documentation states, 1 or 2 ulps):
// double cos, sin and log10 within 4 ulps; long double cosl, sinl and log10l within 8 ulps,
// plus an absolute |w| 2^-63 in cosl and sinl for the reduction of a large w.
//
// Nothing is proven where at() could take a special branch: a distance within reach of 0,
// a partial product within a factor 10 of 1e38, a modulus near 1e-37 on the attenuation, or
// products out of the range where the double roundings above hold.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "systems/design/frequency_response.h"

namespace systems {
namespace {

constexpr double u = 0x1p-53;
constexpr double u_extended = 0x1p-64;
constexpr double library_ulps = 4;
constexpr double extended_library_ulps = 8;
constexpr double ulp_of_one = 0x1p-52;
constexpr double extended_ulp_of_one = 0x1p-63;
constexpr double point_spread = 1.5;  // beyond sqrt 2: both parts err at once
constexpr double sum_slack = 1.01;
constexpr double widest_share = 1e-7;
constexpr double widest_bound = 1e-6;
constexpr double log10_of_e_slack = 0.44;  // 1 / ln 10 = 0.4343
constexpr double farthest_frequency = 1e6;
constexpr double product_range = 0x1p450;
constexpr double largest_partial_square = 1e74;
constexpr double modulus_floor = 1.001e-37;  // clear above at()'s 1e-37L

constexpr std::size_t block = 8;

struct root_list {
  const double* re;
  const double* im;
  std::size_t count;
};

// Lane by lane over a block of frequencies: the squared distances' products of the zeros (Z)
// and poles (Q) and their ratio, the least squared distance, the largest partial product
// at() meets (over the gain squared), and whether every partial product lies in range.
struct block_products {
  std::array<double, block> c{}, s{};
  std::array<double, block> ratio{}, nearest{}, top{};
  std::array<long long, block> in_range{};
};

// One product with its least and largest prefix (the empty one, 1, included); `nearest` keeps
// the least squared distance.
template <class lane_values>
[[gnu::always_inline]] inline void multiply_distances(const root_list& roots, lane_values c, lane_values s,
                                                      lane_values& nearest, lane_values& product, lane_values& least,
                                                      lane_values& largest) {
  product = lane_values{} + 1, least = product, largest = product;
  for (std::size_t i = 0; i < roots.count; ++i) {
    const lane_values dr = c - roots.re[i], di = s - roots.im[i];
    const lane_values q = dr * dr + di * di;
    nearest = q < nearest ? q : nearest;
    product *= q;
    least = product < least ? product : least;
    largest = product > largest ? product : largest;
  }
}

template <class lane_values, class lane_flags>
[[gnu::always_inline]] inline void multiply_in_lanes(const root_list& zeros, const root_list& poles,
                                                     block_products& b) {
  constexpr std::size_t lanes = sizeof(lane_values) / sizeof(double);
  for (std::size_t l = 0; l < block; l += lanes) {
    lane_values c, s;
    for (std::size_t k = 0; k < lanes; ++k) c[k] = b.c[l + k], s[k] = b.s[l + k];
    lane_values nearest = lane_values{} + std::numeric_limits<double>::infinity();
    lane_values z, z_least, z_largest, q, q_least, q_largest;
    multiply_distances(zeros, c, s, nearest, z, z_least, z_largest);
    multiply_distances(poles, c, s, nearest, q, q_least, q_largest);
    const lane_flags in_range = (z_least >= 1 / product_range) & (z_largest <= product_range) &
                                (q_least >= 1 / product_range) & (q_largest <= product_range);
    const lane_values ratio = z / q, pole_top = z / q_least;
    const lane_values top = z_largest > pole_top ? z_largest : pole_top;
    for (std::size_t k = 0; k < lanes; ++k) {
      b.ratio[l + k] = ratio[k];
      b.nearest[l + k] = nearest[k];
      b.top[l + k] = top[k];
      b.in_range[l + k] = in_range[k];
    }
  }
}

using two_values = double __attribute__((vector_size(2 * sizeof(double))));
using two_flags = long long __attribute__((vector_size(2 * sizeof(double))));
using four_values = double __attribute__((vector_size(4 * sizeof(double))));
using four_flags = long long __attribute__((vector_size(4 * sizeof(double))));

// No fused multiply-add is enabled: every rounding stays as counted above.
[[gnu::target("avx")]] void multiply_in_four_lanes(const root_list& zeros, const root_list& poles, block_products& b) {
  multiply_in_lanes<four_values, four_flags>(zeros, poles, b);
}

void multiply_roots(const root_list& zeros, const root_list& poles, block_products& b) {
  static const bool wide = __builtin_cpu_supports("avx");
  if (wide) multiply_in_four_lanes(zeros, poles, b);
  else multiply_in_lanes<two_values, two_flags>(zeros, poles, b);
}

struct lane_result {
  long double w;
  double ratio, nearest, top;
  bool in_range;
};

response_enclosure enclosure_of(const lane_result& lane, double gain, std::size_t roots, response_kind kind) {
  if (!lane.in_range || !(gain * gain * lane.top < largest_partial_square)) return {};
  const double n = static_cast<double>(roots);
  const double aw = static_cast<double>(std::fabs(lane.w));
  const double e_fast = point_spread * (library_ulps * ulp_of_one + aw * u + 0x1p-1000);
  const double e_extended = point_spread * (extended_library_ulps + aw) * extended_ulp_of_one;
  const double d_near = std::sqrt(lane.nearest) * (1 - 4 * u) - e_fast;
  if (!(d_near > 0 && e_fast <= widest_share * d_near)) return {};
  const double fast_share = sum_slack * ((3 * n + 4) * u + n * e_fast / d_near);
  const double extended_share = sum_slack * (4 * n * u_extended + n * e_extended / d_near);
  const double t = 1.02 * (fast_share + extended_share) + 0x1p-60;
  if (!(t <= widest_bound)) return {};
  const double f = gain * std::sqrt(lane.ratio);
  // The ends in double, each rounding covered by a further 2^-50 of the value.
  if (kind == response_kind::modulus) {
    const double spread = t + 0x1p-50;
    return {f * (1 - spread), f * (1 + spread), true};
  }
  if (!(f * (1 - t - 0x1p-50) > modulus_floor)) return {};
  const double y = std::log10(f);
  const double ay = std::fabs(y);
  const double b = 1.01 * library_ulps * ulp_of_one * ay + 0x1p-1000 + log10_of_e_slack * t;
  const double r = 20 * sum_slack * (b + (ay + b) * (extended_library_ulps * extended_ulp_of_one + 0x1p-64));
  const double centre = -20 * y;
  const double radius = 1.02 * r + std::fabs(centre) * 0x1p-50;
  return {centre - radius, centre + radius, true};
}

}  // namespace

void magnitude_response::enclose(std::span<const long double> w, response_kind kind,
                                 std::span<response_enclosure> out) const {
  const root_list zeros{zero_re_.data(), zero_im_.data(), zeros_};
  const root_list poles{pole_re_.data(), pole_im_.data(), poles_};
  const double gain = static_cast<double>(gain_);  // extended: rounded, counted in the bound
  block_products b;
  for (std::size_t start = 0; start < w.size(); start += block) {
    const std::size_t count = std::min(block, w.size() - start);
    for (std::size_t k = 0; k < block; ++k) {
      const long double at = k < count ? w[start + k] : 0;
      const double x = std::fabs(at) <= farthest_frequency ? static_cast<double>(at) : 0;
      b.c[k] = k < count ? std::cos(x) : 1;
      b.s[k] = k < count ? std::sin(x) : 0;
    }
    multiply_roots(zeros, poles, b);
    for (std::size_t k = 0; k < count; ++k) {
      const long double at = w[start + k];
      const bool near = std::fabs(at) <= farthest_frequency;
      out[start + k] = near ? enclosure_of({at, b.ratio[k], b.nearest[k], b.top[k], b.in_range[k] != 0}, gain,
                                           zeros_ + poles_, kind)
                            : response_enclosure{};
    }
  }
}

}  // namespace systems
