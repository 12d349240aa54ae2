#include "signals/dsp/checked_convolution.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "common/real6_interval.h"
#include "signals/dsp/convolution_lanes.h"

namespace signals {
namespace {

constexpr double double_unit = 0x1p-53;
constexpr double extended_unit = 0x1p-64;
// Covers the rounding of the bounds' own arithmetic (a few operations on sums of at most a
// few thousand non-negative terms).
constexpr double bound_margin = 1 + 0x1p-36;

// x with `before` and `after` zeros around it.
std::vector<double> padded(const std::vector<double>& x, std::size_t before, std::size_t after) {
  std::vector<double> p(before + x.size() + after, 0.0);
  std::copy(x.begin(), x.end(), p.begin() + static_cast<std::ptrdiff_t>(before));
  return p;
}

// Running sums of |x|: s[j] covers x[0 .. j - 1].
std::vector<double> magnitude_prefix(const std::vector<double>& x) {
  std::vector<double> s(x.size() + 1, 0.0);
  for (std::size_t j = 0; j < x.size(); ++j) s[j + 1] = s[j] + std::fabs(x[j]);
  return s;
}

double largest_magnitude(const std::vector<double>& x) {
  double m = 0;
  for (double v : x) m = std::max(m, std::fabs(v));
  return m;
}

// One part of an operand: its largest magnitude and the running sums of its magnitudes.
struct part_magnitudes {
  double largest;
  std::vector<double> prefix;

  explicit part_magnitudes(const std::vector<double>& x) : largest(largest_magnitude(x)), prefix(magnitude_prefix(x)) {}

  // An upper bound of sum |x| over indices first .. last: each running sum is within 2^-42
  // of its exact value (at most 1025 terms), so the difference is within 2^-41 of the larger
  // one, plus its own rounding.
  double over(std::size_t first, std::size_t last) const {
    const double high = prefix[last + 1];
    return (high - prefix[first]) + 0x1p-40 * high;
  }
};

struct error_bounds {
  double re, im;
};

// Bounds the error of the extended sums of output m: their n terms each round their two
// products, their difference and the addition, by at most 2^-64 of each, so the error is
// below (n + 2) 2^-64 times the sum of |products|. That sum is at most the largest part of
// one operand times the sum of magnitudes of the other's samples it meets, taken part by
// part, so that a part that is zero throughout adds nothing.
struct extended_error_bound {
  part_magnitudes a_re, a_im, b_re, b_im;
  std::size_t na, nb;

  extended_error_bound(const sample_parts& a, const sample_parts& b)
      : a_re(a.re), a_im(a.im), b_re(b.re), b_im(b.im), na(a.re.size()), nb(b.re.size()) {}

  error_bounds at(std::size_t m) const {
    const std::size_t k_first = m + 1 > nb ? m + 1 - nb : 0, k_last = std::min(na - 1, m);
    const std::size_t j_first = m - k_last, j_last = m - k_first;
    const double scale = static_cast<double>(k_last - k_first + 3) * extended_unit * bound_margin;
    const double ar = a_re.over(k_first, k_last), ai = a_im.over(k_first, k_last);
    const double br = b_re.over(j_first, j_last), bi = b_im.over(j_first, j_last);
    // re: u.R v.R and u.I v.I; im: u.R v.I and u.I v.R.
    const double re = std::min(a_re.largest * br + a_im.largest * bi, b_re.largest * ar + b_im.largest * ai);
    const double im = std::min(a_re.largest * bi + a_im.largest * br, b_im.largest * ar + b_re.largest * ai);
    return {scale * re, scale * im};
  }
};

}  // namespace

bool has_lane_width(lane_width w) {
  switch (w) {
    case lane_width::eight: return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("fma");
    case lane_width::four: return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    case lane_width::none: break;
  }
  return true;
}

lane_width widest_lane_width() {
  static const lane_width widest = has_lane_width(lane_width::eight) ? lane_width::eight
                                   : has_lane_width(lane_width::four) ? lane_width::four
                                                                      : lane_width::none;
  return widest;
}

checked_sums checked_convolution(const sample_parts& a, const sample_parts& b, std::int64_t first,
                                 std::int64_t count) {
  return checked_convolution(a, b, first, count, widest_lane_width());
}

checked_sums checked_convolution(const sample_parts& a, const sample_parts& b, std::int64_t first,
                                 std::int64_t count, lane_width width) {
  checked_sums out;
  const auto n = static_cast<std::size_t>(std::max<std::int64_t>(count, 0));
  out.certain.assign(n, 0);
  if (width == lane_width::none || n == 0 || a.re.empty() || b.re.empty() || first < 0) return out;

  const std::size_t lanes = width == lane_width::eight ? 8 : 4;
  const std::size_t blocks = (n + lanes - 1) / lanes;
  const std::vector<double> a_re = padded(a.re, 0, lane_padding), a_im = padded(a.im, 0, lane_padding);
  const std::vector<double> b_re = padded(b.re, lane_padding, lane_padding);
  const std::vector<double> b_im = padded(b.im, lane_padding, lane_padding);
  std::vector<double> re(blocks * lanes), im(blocks * lanes), re_mag(blocks * lanes), im_mag(blocks * lanes);
  const lane_sums_request q{a_re.data(), a_im.data(), a.re.size(), b_re.data(), b_im.data(),
                            b.re.size(), static_cast<std::size_t>(first), blocks,
                            re.data(), im.data(), re_mag.data(), im_mag.data()};
  if (width == lane_width::eight) sum_in_eight_lanes(q);
  else sum_in_four_lanes(q);

  const extended_error_bound extended{a, b};
  const std::size_t last_offset = a.re.size() + b.re.size() - 2;
  out.re.assign(re.begin(), re.begin() + static_cast<std::ptrdiff_t>(n));
  out.im.assign(im.begin(), im.begin() + static_cast<std::ptrdiff_t>(n));
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t m = static_cast<std::size_t>(first) + i;
    if (m > last_offset) {  // no term: both sums are exactly 0
      out.certain[i] = 1;
      continue;
    }
    const error_bounds other = extended.at(m);
    const double re_bound = double_unit * re_mag[i] * bound_margin + other.re;
    const double im_bound = double_unit * im_mag[i] * bound_margin + other.im;
    out.certain[i] = common::stores_alike_within(re[i], re_bound) && common::stores_alike_within(im[i], im_bound);
  }
  return out;
}

}  // namespace signals
