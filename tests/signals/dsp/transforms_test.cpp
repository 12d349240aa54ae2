// The numeric cores of the transforms and the meter, called directly: the FFT and the DFT
// against an independent evaluation of the defining sum, the prediction-error filter against
// hand-worked cases and its normal equations, the meter's sums.
#include "signals/processing/transform_entries.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "signals/dsp/sequence_record.h"
#include "signals/dsp/transform_reference.h"

namespace {

using common::xcomplex;
using signals::transform_direction;
using transform_reference::cvector;
using transform_reference::reference_transform;

// Hand-worked tables and seeded random samples go straight into the transforms, the
// prediction-error filter, the meter and the direction parser, without any form or screen.
// Transform results are compared with reference_transform, with each other or with exact values,
// through expect_samples_near and its absolute tolerance. The FFT overwrites its argument, so
// tests that still need the input copy it first, while the DFT fills a separate output. The meter
// cases share one sequence, which is cleared before each of them.
cvector random_samples(std::size_t n, unsigned seed) {
  std::mt19937 generator(seed);
  // The standard fixes the output of mt19937 but not that of the distribution, so these samples
  // may differ between libraries; tests compare them with computed references, not with constants.
  std::uniform_real_distribution<double> value(-10, 10);
  cvector x(n);
  for (xcomplex& z : x) z = {value(generator), value(generator)};
  return x;
}

void expect_samples_near(const cvector& actual, const cvector& expected, long double tolerance,
                         const std::string& where) {
  // A size mismatch ends this helper before the loop can index past the shorter vector; the
  // calling test carries on.
  ASSERT_EQ(actual.size(), expected.size()) << where;
  for (std::size_t k = 0; k < actual.size(); ++k) {
    // EXPECT_NEAR takes doubles, so a tolerance below the spacing of doubles at that size asks for
    // equality after rounding to double.
    EXPECT_NEAR(actual[k].R, expected[k].R, tolerance) << where << " sample " << k;
    EXPECT_NEAR(actual[k].I, expected[k].I, tolerance) << where << " sample " << k;
  }
}

cvector reals(std::initializer_list<long double> values) {
  cvector x;
  for (long double v : values) x.push_back({v, 0});
  return x;
}

TEST(Fft, SmallTransformsWorkedByHand) {
  const long double r3 = std::sqrt(3.0L);
  struct fft_case {
    std::string name;
    cvector input;
    transform_direction direction;
    cvector expected;
  };
  // The direct transform is unscaled and the inverse divides by N. For the ramp, X[1] = 1 - 2j - 3
  // + 4j = -2 + 2j; the opposite exponent sign would give -2 - 2j. In the inverse tone, 4 / 4
  // leaves the powers of j.
  const fft_case cases[] = {
      {"one sample stays", {{2.5L, -1}}, transform_direction::direct, {{2.5L, -1}}},
      {"one sample inverse", {{2.5L, -1}}, transform_direction::inverse, {{2.5L, -1}}},
      {"impulse", reals({1, 0, 0, 0, 0, 0, 0, 0}), transform_direction::direct,
       reals({1, 1, 1, 1, 1, 1, 1, 1})},
      {"constant", reals({1, 1, 1, 1, 1, 1, 1, 1}), transform_direction::direct,
       reals({8, 0, 0, 0, 0, 0, 0, 0})},
      {"ramp of four",
       reals({1, 2, 3, 4}),
       transform_direction::direct,
       {{10, 0}, {-2, 2}, {-2, 0}, {-2, -2}}},
      // The sign of the exponent: e^(-j2pi n/8) at n = 1 puts the delayed impulse's phase at -pi/4.
      {"delayed impulse",
       reals({0, 1, 0, 0, 0, 0, 0, 0}),
       transform_direction::direct,
       {{1, 0},
        {1 / std::sqrt(2.0L), -1 / std::sqrt(2.0L)},
        {0, -1},
        {-1 / std::sqrt(2.0L), -1 / std::sqrt(2.0L)},
        {-1, 0},
        {-1 / std::sqrt(2.0L), 1 / std::sqrt(2.0L)},
        {0, 1},
        {1 / std::sqrt(2.0L), 1 / std::sqrt(2.0L)}}},
      // Inverse scaling by N: all eight ones go back to the impulse.
      {"inverse of ones", reals({1, 1, 1, 1, 1, 1, 1, 1}), transform_direction::inverse,
       reals({1, 0, 0, 0, 0, 0, 0, 0})},
      {"inverse of a tone",
       {{0, 0}, {4, 0}, {0, 0}, {0, 0}},
       transform_direction::inverse,
       {{1, 0}, {0, 1}, {-1, 0}, {0, -1}}},
      {"two samples", {{1, 2}, {3, -r3}}, transform_direction::direct, {{4, 2 - r3}, {-2, 2 + r3}}},
  };
  for (const fft_case& c : cases) {
    cvector x = c.input;
    signals::fft_in_place(x, c.direction);
    expect_samples_near(x, c.expected, 1e-15L, c.name);
  }
}

TEST(Fft, AgreesWithTheDefiningSumAtEverySizeInBothDirections) {
  // Doubling from 1 visits the ten powers of two up to 512, the lengths used here for the FFT.
  for (std::size_t n = 1; n <= 512; n *= 2) {
    for (transform_direction direction :
         {transform_direction::direct, transform_direction::inverse}) {
      const cvector x = random_samples(n, static_cast<unsigned>(n));
      cvector fast = x;
      signals::fft_in_place(fast, direction);
      // Parts lie within ±10, so a direct sum over n samples can grow like 10n, while the inverse
      // divides by N and returns to the order of 10. The allowed error follows that size.
      const long double scale = direction == transform_direction::direct ? 10.0L * n : 10.0L;
      expect_samples_near(fast, reference_transform(x, direction), 1e-15L * scale,
                          "N = " + std::to_string(n));
    }
  }
}

TEST(Fft, InverseUndoesDirect) {
  // The 1/N sits wholly in the inverse, so the pair returns x without further scaling.
  for (std::size_t n : {2u, 16u, 512u}) {
    const cvector x = random_samples(n, 7);
    cvector y = x;
    signals::fft_in_place(y, transform_direction::direct);
    signals::fft_in_place(y, transform_direction::inverse);
    expect_samples_near(y, x, 1e-15L * 10 * n, "N = " + std::to_string(n));
  }
}

TEST(Fft, ReportsEachStageOnceInOrder) {
  struct stage_case {
    std::size_t n;
    std::vector<int> stages;
  };
  // A length of 2^m has m stages, numbered from 0: 8 gives 0, 1, 2. A single sample has none, so
  // the hook must not be called at all.
  const stage_case cases[] = {
      {1, {}}, {2, {0}}, {8, {0, 1, 2}}, {512, {0, 1, 2, 3, 4, 5, 6, 7, 8}}};
  for (const stage_case& c : cases) {
    cvector x(c.n);
    std::vector<int> seen;
    signals::fft_in_place(x, transform_direction::direct, [&](int s) { seen.push_back(s); });
    EXPECT_EQ(seen, c.stages) << "N = " << c.n;
  }
}

TEST(Dft, LengthSixWorkedByHand) {
  // X[k] of 1..6: 21 at k = 0, otherwise -3 + 3j·cot(pi k / 6).
  const long double r3 = std::sqrt(3.0L);
  // cot(pi/6) = √3 gives 3√3 at k = 1, and cot(pi/3) = 1/√3 gives √3 at k = 2. The input is real,
  // so k = 4 and 5 are the conjugates of k = 2 and 1.
  const cvector expected{{21, 0}, {-3, 3 * r3}, {-3, r3}, {-3, 0}, {-3, -r3}, {-3, -3 * r3}};
  cvector out;
  EXPECT_TRUE(signals::dft(reals({1, 2, 3, 4, 5, 6}), transform_direction::direct, out));
  expect_samples_near(out, expected, 1e-15L * 100, "direct");
  cvector back;
  EXPECT_TRUE(signals::dft(expected, transform_direction::inverse, back));
  expect_samples_near(back, reals({1, 2, 3, 4, 5, 6}), 1e-15L * 100, "inverse");
}

TEST(Dft, AgreesWithTheDefiningSumAndWithTheFft) {
  // 3, 100 and 513 are lengths that are no power of two; 1, 8 and 512 are also checked against the
  // FFT below.
  for (std::size_t n : {1u, 3u, 8u, 100u, 512u, 513u}) {
    for (transform_direction direction :
         {transform_direction::direct, transform_direction::inverse}) {
      const cvector x = random_samples(n, static_cast<unsigned>(n) + 1);
      cvector out;
      EXPECT_TRUE(signals::dft(x, direction, out));
      // The same size rule as in the FFT test: a direct result can grow with n, an inverse one
      // cannot.
      const long double tolerance =
          1e-15L * (direction == transform_direction::direct ? 10.0L * n : 10.0L);
      // The unreduced angles of the direct sum lose a few more digits than the reduced ones.
      expect_samples_near(out, reference_transform(x, direction), 100 * tolerance,
                          "N = " + std::to_string(n));
      if (std::has_single_bit(n)) {
        cvector fast = x;
        signals::fft_in_place(fast, direction);
        expect_samples_near(out, fast, 100 * tolerance,
                            "against the FFT, N = " + std::to_string(n));
      }
    }
  }
}

TEST(Dft, HookSeesEveryCountAndCanStopBetweenSamples) {
  const cvector x = reals({1, 1, 1, 1, 1});
  struct stop_case {
    // The count of finished samples at which the hook answers true, which asks the transform to
    // stop.
    std::int32_t stop_at;  // -1: never
    bool complete;
    std::vector<std::int32_t> seen;
    cvector out;
  };
  // Five samples give six calls, from 0 done to 5 done. The input of ones has X[0] = 5 and zeros
  // elsewhere, so a stop at 0 shows as a missing 5. The output has its full length even after a
  // stop, with zeros where nothing was computed.
  const stop_case cases[] = {
      {-1, true, {0, 1, 2, 3, 4, 5}, reals({5, 0, 0, 0, 0})},
      {0, false, {0}, reals({0, 0, 0, 0, 0})},
      {2, false, {0, 1, 2}, reals({5, 0, 0, 0, 0})},
      // A stop asked after the last sample still counts.
      {5, false, {0, 1, 2, 3, 4, 5}, reals({5, 0, 0, 0, 0})},
  };
  for (const stop_case& c : cases) {
    std::vector<std::int32_t> seen;
    cvector out;
    const bool complete = signals::dft(x, transform_direction::direct, out, [&](std::int32_t done) {
      seen.push_back(done);
      return done == c.stop_at;
    });
    EXPECT_EQ(complete, c.complete) << c.stop_at;
    EXPECT_EQ(seen, c.seen) << c.stop_at;
    expect_samples_near(out, c.out, 1e-15L * 10, "stop at " + std::to_string(c.stop_at));
  }
}

TEST(PredictionErrorFilter, HandWorkedCases) {
  struct prediction_case {
    std::string name;
    cvector r;
    std::int32_t order;
    cvector expected;
  };
  // The result has order + 1 coefficients, the first of them 1, even when r holds more lags than
  // needed. Order 1 gives a1 = -r1/r0, so 0.5 becomes -0.5 and 0.5j becomes -0.5j. In the
  // exhausted case k1 = -1 leaves an error of 1 - 1 = 0, and the next numerator is 1 - 1 = 0 as
  // well.
  const prediction_case cases[] = {
      {"order 0", reals({2, 1}), 0, reals({1})},
      {"order 1", reals({1, 0.5L, 0.25L}), 1, reals({1, -0.5L})},
      {"order 2 of a first-order process", reals({1, 0.5L, 0.25L, 0.125L}), 2,
       reals({1, -0.5L, 0})},
      // r = 4, 2, -1: k1 = -1/2, E = 3, acc = -1 - 1 = -2, k2 = 2/3, a1 = -1/2 - 1/3.
      {"order 2 worked", reals({4, 2, -1}), 2, reals({1, -5 / 6.0L, 2 / 3.0L})},
      {"complex reflection", {{1, 0}, {0, 0.5L}}, 1, {{1, 0}, {0, -0.5L}}},
      // A zero prediction error after the first step: 0/0 gives 0, not a trap.
      {"exhausted error", reals({1, 1, 1}), 2, reals({1, -1, 0})},
  };
  for (const prediction_case& c : cases)
    expect_samples_near(signals::prediction_error_filter(c.r, c.order), c.expected, 1e-17L, c.name);
}

TEST(PredictionErrorFilter, SolvesTheNormalEquationsOfARealAutocorrelation) {
  // The autocorrelation of a finite random signal is positive definite, so every order has a
  // filter whose output is orthogonal to the past: sum_j a_j r[|i - j|] = 0 for i = 1..p.
  std::mt19937 generator(11);
  std::uniform_real_distribution<double> value(-1, 1);
  std::vector<long double> s(40);
  for (long double& v : s) v = value(generator);
  // Lags 0 to 12, as many as the highest order below needs.
  cvector r(13);
  // The sums are not divided by the signal length; a common factor in r cancels out of the
  // coefficients.
  for (std::size_t k = 0; k < r.size(); ++k)
    for (std::size_t n = 0; n + k < s.size(); ++n) r[k].R += s[n] * s[n + k];
  for (std::int32_t p : {1, 2, 5, 12}) {
    const cvector a = signals::prediction_error_filter(r, p);
    ASSERT_EQ(a.size(), static_cast<std::size_t>(p) + 1);
    EXPECT_EQ(a[0].R, 1);
    // Equation 0 is left out because its sum is the remaining prediction error, which is not zero.
    // The lag |i - j| is enough since a real autocorrelation is symmetric.
    for (std::int32_t i = 1; i <= p; ++i) {
      long double sum = 0;
      for (std::int32_t j = 0; j <= p; ++j)
        sum += a[j].R * r[static_cast<std::size_t>(std::abs(i - j))].R;
      EXPECT_NEAR(sum, 0, 1e-15L) << "order " << p << ", equation " << i;
    }
  }
}

class Meter : public ::testing::Test {
 protected:
  // The sequence must be set up before any sample is stored; the framework builds a new fixture
  // for each test.
  Meter() { signals::new_sequence(seq); }
  signals::tipo_secuencia seq;
};

TEST_F(Meter, MeanEnergyAndPowerOverTheDefinedStretch) {
  struct meter_case {
    std::int32_t inicial;
    std::vector<common::complex> samples;
    xcomplex mean;
    long double energy, power;
  };
  // Energy is the sum of |x|^2 and power is energy over length: {1, 1} and {2, -1} give 2 + 5 = 7
  // and 7 / 2 = 3.5. The mean is complex, here 3 / 2 and 0.
  const meter_case cases[] = {
      {0, {{1, 0}, {-1, 0}}, {0, 0}, 2, 1},
      {-3, {{1, 1}, {2, -1}}, {1.5L, 0}, 7, 3.5L},
      {510, {{0, 3}, {4, 0}, {0, 0}}, {4 / 3.0L, 1}, 25, 25 / 3.0L},
  };
  // Clearing first removes the earlier case's samples and its two outliers, which could otherwise
  // fall inside the next stretch.
  for (const meter_case& c : cases) {
    signals::clear_samples(seq);
    seq.inicial = c.inicial;
    seq.nmuestras = static_cast<std::int32_t>(c.samples.size());
    for (std::size_t k = 0; k < c.samples.size(); ++k)
      signals::store_sample(seq, c.inicial + static_cast<std::int32_t>(k), c.samples[k]);
    // Samples just outside the stretch take no part.
    signals::store_sample(seq, c.inicial - 1, {100, 100});
    // The stretch starting at 510 ends at 512, and 513 is no longer written, so that case has an
    // outlier only on its left.
    if (c.inicial + seq.nmuestras <= 512)
      signals::store_sample(seq, c.inicial + seq.nmuestras, {100, 100});
    const signals::meter_reading reading = signals::measure(seq);
    EXPECT_NEAR(reading.mean.R, c.mean.R, 1e-18L) << c.inicial;
    EXPECT_NEAR(reading.mean.I, c.mean.I, 1e-18L) << c.inicial;
    EXPECT_NEAR(reading.energy, c.energy, 1e-17L) << c.inicial;
    EXPECT_NEAR(reading.power, c.power, 1e-17L) << c.inicial;
  }
}

TEST(DirectionOf, OnlyTheFirstLetterCounts) {
  struct direction_case {
    std::string text;
    transform_direction expected;
  };
  // Either case of the letter d gives direct, whatever follows it, and an empty text falls to
  // inverse.
  const direction_case cases[] = {{"directa", transform_direction::direct},
                                  {"inversa", transform_direction::inverse},
                                  {"d", transform_direction::direct},
                                  {"Dxyz", transform_direction::direct},
                                  {"", transform_direction::inverse}};
  for (const direction_case& c : cases)
    EXPECT_EQ(signals::direction_of(c.text), c.expected) << c.text;
}

}  // namespace
