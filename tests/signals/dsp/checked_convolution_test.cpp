// The double sums stand for the extended ones only where they store alike: every output of a
// convolution, certain or not, must store exactly as the plain extended sum (k ascending,
// each term u.R v.R - u.I v.I and u.R v.I + u.I v.R) would.
#include "signals/dsp/checked_convolution.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include "common/real6.h"
#include "signals/dsp/sequence_arithmetic.h"
#include "signals/dsp/sequence_record.h"

namespace {

using common::real6;
using signals::lane_width;
using signals::sample_parts;

// Results are compared as stored 6-byte reals, so sums that differ only in bits the store drops
// count as equal.
struct stored_pair {
  real6 re, im;
  bool operator==(const stored_pair&) const = default;
};

// Output m pairs sample k of a with sample m - k of b. The test k > m comes first because the
// unsigned m - k would wrap round. With two samples in b, output 2 takes k = 1 and k = 2 only.
stored_pair extended_sum(const sample_parts& a, const sample_parts& b, std::size_t m) {
  long double re = 0, im = 0;
  for (std::size_t k = 0; k < a.re.size(); ++k) {
    if (k > m || m - k >= b.re.size()) continue;
    const long double ur = a.re[k], ui = a.im[k];
    const double vr = b.re[m - k], vi = b.im[m - k];
    // ur and ui are long double, so the products and their sum are formed in extended precision
    // although vr and vi are doubles. Rounding to 6 bytes happens once, at the return.
    re += ur * vr - ui * vi;
    im += ur * vi + ui * vr;
  }
  return {real6(re), real6(im)};
}

// Samples drawn as stored 6-byte reals.
sample_parts parts_of(std::size_t n, const std::function<long double(std::size_t, int)>& value) {
  // Going through real6 first leaves values that a record can hold, and a double takes its 40-bit
  // significand without loss. The real part is drawn before the imaginary one, which fixes the
  // order of the random draws.
  sample_parts p;
  for (std::size_t k = 0; k < n; ++k) {
    p.re.push_back(static_cast<double>(static_cast<long double>(real6(value(k, 0)))));
    p.im.push_back(static_cast<double>(static_cast<long double>(real6(value(k, 1)))));
  }
  return p;
}

struct operand_pair {
  const char* name;
  sample_parts a, b;
};

// The order of the pairs matters: a later test picks 0, 1 and 5 by position. The generator starts
// from the same seed on each call, so every test sees the same samples.
std::vector<operand_pair> operand_pairs() {
  std::mt19937_64 random(11);
  std::uniform_real_distribution<long double> unit(-1, 1), spread(-30, 30);
  auto noise = [&](std::size_t, int) { return unit(random); };
  auto real_noise = [&](std::size_t, int part) { return part == 0 ? unit(random) : 0.0L; };
  // The factor runs from 2^-30 to 2^30, so that large terms swallow low bits of small ones and
  // rounding in double has a chance to show.
  auto wide = [&](std::size_t, int) { return unit(random) * std::pow(2.0L, spread(random)); };
  auto sine = [](std::size_t k, int part) { return part == 0 ? std::sin(0.37L * k) : std::cos(0.11L * k); };
  // Against 64 ones, a full window holds as many 1 as -1 and the sum cancels to exactly zero.
  auto alternating = [](std::size_t k, int part) { return part == 0 ? (k % 2 == 0 ? 1.0L : -1.0L) : 0.0L; };
  auto ones = [](std::size_t, int part) { return part == 0 ? 1.0L : -1.0L; };
  // Ones against 1 and 2^-40: every output but the ends is 1 + 2^-40, exactly the midpoint
  // between two stored values.
  auto real_ones = [](std::size_t, int part) { return part == 0 ? 1.0L : 0.0L; };
  auto one_and_tie = [](std::size_t k, int part) { return part == 0 ? (k == 0 ? 1.0L : 0x1p-40L) : 0.0L; };
  // Products of two even samples can come near 1e74 and those of two odd ones lie below 1e-74,
  // both far outside the range of a 6-byte real.
  auto huge = [&](std::size_t k, int) { return (k % 2 == 0 ? 1e37L : 1e-37L) * unit(random); };
  return {
      {"noise 513 x 513", parts_of(513, noise), parts_of(513, noise)},
      {"real noise 513 x 513", parts_of(513, real_noise), parts_of(513, real_noise)},
      {"sines 513 x 513", parts_of(513, sine), parts_of(513, sine)},
      {"wide range 300 x 77", parts_of(300, wide), parts_of(77, wide)},
      {"alternating against ones", parts_of(200, alternating), parts_of(64, ones)},
      {"sums on midpoints", parts_of(90, real_ones), parts_of(2, one_and_tie)},
      {"extreme magnitudes", parts_of(129, huge), parts_of(33, huge)},
      {"one sample", parts_of(1, noise), parts_of(1, noise)},
      {"one by many", parts_of(1, noise), parts_of(400, wide)},
  };
}

// Empty on a processor without a supported width; the tests that call checked_convolution directly
// then skip.
std::vector<lane_width> widths_here() {
  std::vector<lane_width> w;
  for (lane_width x : {lane_width::four, lane_width::eight})
    if (signals::has_lane_width(x)) w.push_back(x);
  return w;
}

// Outputs marked uncertain are passed over, because no promise is made for them. A version that
// marked everything uncertain would pass here, which is why the next test counts them.
TEST(CheckedConvolution, EveryCertainOutputStoresAsTheExtendedSum) {
  if (widths_here().empty()) GTEST_SKIP() << "no fused multiply-add in vector registers here";
  for (const operand_pair& p : operand_pairs()) {
    const std::size_t outputs = p.a.re.size() + p.b.re.size() - 1;
    for (lane_width w : widths_here()) {
      // From offset 0 and from an offset inside, as a clamped stretch starts.
      for (std::size_t first : {std::size_t{0}, outputs / 3}) {
        // With 1025 outputs the second start is 1025 / 3 = 341, leaving 684. Entry i of the result
        // is then output 341 + i of the whole convolution.
        const signals::checked_sums s =
            signals::checked_convolution(p.a, p.b, static_cast<std::int64_t>(first),
                                         static_cast<std::int64_t>(outputs - first), w);
        ASSERT_EQ(s.certain.size(), outputs - first);
        for (std::size_t i = 0; i < s.certain.size(); ++i) {
          if (s.certain[i] == 0) continue;
          ASSERT_EQ((stored_pair{real6(s.re[i]), real6(s.im[i])}), extended_sum(p.a, p.b, first + i))
              << p.name << ", lanes " << static_cast<int>(w) << ", output " << first + i;
        }
      }
    }
  }
}

// Holds the check to being useful as well as correct: of the 1025 outputs of a noise pair fewer
// than 256 may stay open.
TEST(CheckedConvolution, DecidesMostOfAPlainCaseAndLeavesTheMidpointsOpen) {
  if (widths_here().empty()) GTEST_SKIP() << "no fused multiply-add in vector registers here";
  const std::vector<operand_pair> pairs = operand_pairs();
  auto open_count = [](const signals::checked_sums& s) {
    std::size_t n = 0;
    for (auto c : s.certain) n += c == 0;
    return n;
  };
  for (lane_width w : widths_here()) {
    // Complex and real: a part that is zero throughout must not leave its outputs open.
    for (const operand_pair& plain_pair : {pairs[0], pairs[1]}) {
      const signals::checked_sums plain = signals::checked_convolution(plain_pair.a, plain_pair.b, 0, 1025, w);
      EXPECT_LT(open_count(plain), plain.certain.size() / 4) << plain_pair.name;
    }
    // 90 samples against 2 give 91 outputs. The first is exactly 1 and the last 2^-40, both
    // storable; the 89 between them are ties, which double sums must not claim to decide.
    const operand_pair& ties = pairs[5];
    const signals::checked_sums open = signals::checked_convolution(ties.a, ties.b, 0, 91, w);
    EXPECT_EQ(open_count(open), 89u);
  }
}

// The whole operation, fast sums and extended ones together, on records.
TEST(CheckedConvolution, ConvolvedRecordsStoreAsTheExtendedSums) {
  // There is no skip here: the records must come out the same on a processor without the vector
  // widths.
  for (const operand_pair& p : operand_pairs()) {
    signals::tipo_secuencia x1, x2, y;
    signals::new_sequence(x1);
    signals::new_sequence(x2);
    signals::new_sequence(y);
    // The stretch's start, -600, is held at the store's first index.
    x1.inicial = -400;
    x2.inicial = -200;
    x1.nmuestras = static_cast<std::int32_t>(p.a.re.size());
    x2.nmuestras = static_cast<std::int32_t>(p.b.re.size());
    for (std::size_t k = 0; k < p.a.re.size(); ++k)
      signals::store_sample(x1, x1.inicial + static_cast<std::int32_t>(k), {real6(p.a.re[k]), real6(p.a.im[k])});
    for (std::size_t k = 0; k < p.b.re.size(); ++k)
      signals::store_sample(x2, x2.inicial + static_cast<std::int32_t>(k), {real6(p.b.re[k]), real6(p.b.im[k])});
    ASSERT_TRUE(signals::convolve_sequences(x1, x2, y));
    for (std::int32_t n = y.inicial; n < y.inicial + y.nmuestras; ++n) {
      const common::complex z = signals::fetch_sample(y, n);
      // m counts from the unclamped start -600, so the first stored index, -512, is output 88.
      // Where m lies past the last output, the reference sum has no terms and is 0.
      const auto m = static_cast<std::size_t>(n - x1.inicial - x2.inicial);
      ASSERT_EQ((stored_pair{z.R, z.I}), extended_sum(p.a, p.b, m)) << p.name << ", n " << n;
    }
  }
}

}  // namespace
