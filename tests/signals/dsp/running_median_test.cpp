// The running median against a plain one: each window (zeros before the stretch) sorted by
// value and its middle element taken, a zero read back as the stored 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "signals/dsp/sequence_arithmetic.h"
#include "signals/dsp/sequence_record.h"

namespace {

using common::real6;

real6 plain_median(const std::vector<real6>& values, std::int32_t n, std::int32_t order) {
  std::vector<real6> window;
  for (std::int32_t k = n - order + 1; k <= n; ++k) window.push_back(k < 0 ? real6() : values[static_cast<std::size_t>(k)]);
  std::sort(window.begin(), window.end(),
            [](const real6& a, const real6& b) { return static_cast<long double>(a) < static_cast<long double>(b); });
  const real6 middle = window[static_cast<std::size_t>(order / 2)];
  return static_cast<long double>(middle) == 0 ? real6() : middle;
}

// Orders on both sides of the short-window form, over values with repeats, both signs and
// zeros (one of them an image with stray mantissa bytes).
TEST(RunningMedian, EveryOrderGivesThePlainMedian) {
  std::mt19937 random(5);
  std::uniform_int_distribution<int> pick(-6, 6);
  const real6 stray_zero = real6::from_bytes({0, 1, 2, 3, 4, 5});
  std::vector<real6> re, im;
  for (int k = 0; k < 300; ++k) {
    const int a = pick(random), b = pick(random);
    re.push_back(a == 6 ? stray_zero : real6(a / 4.0L));
    im.push_back(real6(b * 1e-30L));
  }
  for (std::int32_t order : {1, 2, 3, 5, 7, 13, 15, 17, 31}) {
    signals::tipo_secuencia x, y;
    signals::new_sequence(x);
    signals::new_sequence(y);
    x.inicial = -150;
    x.nmuestras = static_cast<std::int32_t>(re.size());
    for (std::size_t k = 0; k < re.size(); ++k) signals::store_sample(x, x.inicial + static_cast<std::int32_t>(k), {re[k], im[k]});
    signals::median_sequence(x, order, y);
    for (std::int32_t n = 0; n < x.nmuestras; ++n) {
      const common::complex z = signals::fetch_sample(y, x.inicial + n);
      ASSERT_EQ(z.R, plain_median(re, n, order)) << "order " << order << ", n " << n;
      ASSERT_EQ(z.I, plain_median(im, n, order)) << "order " << order << ", n " << n;
    }
  }
}

}  // namespace
