// The radix-2 FFT: bit-reversed load, then log2 N stages of butterflies overwriting the same
// samples, then the inverse's scaling.
#include <cmath>
#include <cstddef>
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
    const long double theta = std::numbers::pi_v<long double> / static_cast<long double>(h);
    for (std::size_t group = 0; group < n; group += 2 * h) {
      for (std::size_t j = 0; j < h; ++j) {
        // j*theta lies in [0, pi), where the sine is +sqrt(1 - cos^2).
        const long double c = std::cos(static_cast<long double>(j) * theta);
        const xcomplex twiddle{c, sine_sign * std::sqrt(1.0L - c * c)};
        xcomplex& top = x[group + j];
        xcomplex& bottom = x[group + j + h];
        const xcomplex t = common::c_mul(bottom, twiddle);
        bottom = common::c_sub(top, t);
        top = common::c_add(top, t);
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
