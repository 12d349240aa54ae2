// The radix-2 FFT: bit-reversed load, then log2 N stages of butterflies overwriting the same
// samples, then the inverse's scaling.
#include <array>
#include <cmath>
#include <cstddef>
#include <mutex>
#include <numbers>
#include <utility>

#include "signals/dsp/transforms.h"

namespace signals {
namespace {

using common::xcomplex;

std::size_t reversed_bits(std::size_t i, int bits) {
  std::size_t r = 0;
  for (int b = 0; b < bits; ++b, i >>= 1) r = (r << 1) | (i & 1);
  return r;
}

int stage_count(std::size_t n) {
  int bits = 0;
  while ((std::size_t{1} << bits) < n) ++bits;
  return bits;
}

// The bit-reversal permutation is its own inverse, so swapping each pair once loads the
// samples in bit-reversed order without a second array.
void load_bit_reversed(std::vector<xcomplex>& x, int bits) {
  for (std::size_t i = 0; i < x.size(); ++i) {
    const std::size_t r = reversed_bits(i, bits);
    if (i < r) std::swap(x[i], x[r]);
  }
}

// The cosines of stage s, cos(j pi / 2^s) for j < 2^s, and the magnitudes of the sines,
// sqrt(1 - cos^2): each butterfly's values, computed once per stage for the process.
struct stage_twiddles {
  std::vector<long double> cosine, sine;
};

const stage_twiddles& twiddles_of_stage(int s) {
  static std::array<stage_twiddles, 64> tables;
  static std::array<std::once_flag, 64> built;
  stage_twiddles& t = tables[static_cast<std::size_t>(s)];
  std::call_once(built[static_cast<std::size_t>(s)], [&t, s] {
    const std::size_t h = std::size_t{1} << s;
    const long double theta = std::numbers::pi_v<long double> / static_cast<long double>(h);
    t.cosine.resize(h);
    t.sine.resize(h);
    for (std::size_t j = 0; j < h; ++j) {
      // j*theta lies in [0, pi), where the sine is +sqrt(1 - cos^2).
      const long double c = std::cos(static_cast<long double>(j) * theta);
      t.cosine[j] = c;
      t.sine[j] = std::sqrt(1.0L - c * c);
    }
  });
  return t;
}

}  // namespace

void fft_in_place(std::vector<xcomplex>& x, transform_direction direction,
                  const stage_hook& after_stage) {
  const std::size_t n = x.size();
  if (n <= 1) return;  // a single sample is its own transform
  const int bits = stage_count(n);
  load_bit_reversed(x, bits);

  const long double sine_sign = direction == transform_direction::direct ? -1.0L : 1.0L;
  for (int s = 0; s < bits; ++s) {
    const std::size_t h = std::size_t{1} << s;
    const stage_twiddles& twiddles = twiddles_of_stage(s);
    for (std::size_t j = 0; j < h; ++j) {
      const long double c = twiddles.cosine[j];
      const long double sine = sine_sign * twiddles.sine[j];
      for (std::size_t group = 0; group < n; group += 2 * h) {
        // The butterfly written out: common::c_mul(bottom, {c, sine}), then the sum and the
        // difference, in the same operations.
        // The parts are read one by one: copying a whole xcomplex goes through the vector
        // registers and the stack, and the extended load that follows waits on that store.
        xcomplex& top = x[group + j];
        xcomplex& bottom = x[group + j + h];
        const long double br = bottom.R, bi = bottom.I;
        const long double tr = br * c - bi * sine;
        const long double ti = br * sine + bi * c;
        const long double topr = top.R, topi = top.I;
        bottom.R = topr - tr;
        bottom.I = topi - ti;
        top.R = topr + tr;
        top.I = topi + ti;
      }
    }
    if (after_stage) after_stage(s);
  }

  if (direction == transform_direction::inverse) {
    const long double scale = static_cast<long double>(n);
    for (xcomplex& z : x) z = {z.R / scale, z.I / scale};
  }
}

}  // namespace signals
