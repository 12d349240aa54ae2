// Generated values that need more than a table row: saturation, the random generators, and
// the pulsation field that mirrors the frequency.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "signals/generation/signal_generation_fixture.h"
#include "ui/numbers.h"

namespace {

using namespace signal_generation_test;

// The tests type key strings into the generation form through signals_command, then read the
// generated slot back and compare it with values worked out here from closed formulas. The random
// tests seed the machine's generator, copy it before the command and advance the copy by the
// number of draws the command should make, so equal end states show that the counts agree. The
// last two tests turn to the parameter record: how pulsation and frequency follow each other, and
// which values count as undefined.
constexpr long double bound = 1e38L;

class SignalValues : public SignalGenerationFixture {};

TEST_F(SignalValues, AGrowingSinusoidSaturatesAtTheBoundWithTheSignsOfAAndTheCosine) {
  const struct {
    std::string keys;  // f, τ, A, r after L = 512
    long double a;
    // The first n at which |A|·2^n exceeds 10^38. For A = -3, 3·2^124 = 6.4e37 still fits and
    // 3·2^125 = 1.28e38 does not, hence 125.
    int first_saturated;
    std::vector<long double> cosine;  // the cosine's values, repeating
  } cases[] = {
      // 2^126 < 10^38 < 2^127.
      {"0<Enter>0<Enter>1<Enter>2<Enter>", 1, 127, {1}},
      // ln(10^38 / 3) / ln 2 = 124.6.
      {"0.5<Enter>0<Enter>-3<Enter>2<Enter>", -3, 125, {1, -1}},
      // Where the cosine vanishes the saturated sample is 0.
      {"0.25<Enter>0<Enter>1<Enter>2<Enter>", 1, 127, {1, 0, -1, 0}},
  };
  for (const auto& c : cases) {
    signals_command(choose(sinusoid) + "512<Enter><Down>" + c.keys + "<F1>");
    ASSERT_EQ(slot(1).nmuestras, 512) << c.keys;
    for (int n = 0; n < 512; ++n) {
      const long double cosine = c.cosine[static_cast<std::size_t>(n) % c.cosine.size()];
      const long double expected =
          n < c.first_saturated ? c.a * std::ldexp(1.0L, n) * cosine : (c.a > 0 ? 1 : -1) * bound * cosine;
      // The tolerance scales with the expected value, so where the cosine is 0 it is 0 too and the
      // sample must be exactly 0.
      EXPECT_NEAR(re(1, n), expected, 1e-9L * std::fabs(expected)) << c.keys << " n=" << n;
    }
  }
}

TEST_F(SignalValues, AGrowingSinusoidOfAmplitudeZeroIsAllZeros) {
  fill_slot(1);
  signals_command(choose(sinusoid) + "512<Enter><Down>0.1<Enter>0<Enter>0<Enter>3<Enter><F1>");
  ASSERT_EQ(slot(1).nmuestras, 512);
  // With r = 3 the growing factor passes 10^38 at n = 80, so most samples lie where a nonzero
  // amplitude would saturate; amplitude 0 must still win there.
  for (int n = 0; n < 512; ++n) EXPECT_EQ(re(1, n), 0) << n;
}

TEST_F(SignalValues, AGrowingExponentialSaturatesInsteadOfOverflowing) {
  // |z| = 2, C = 1: 2^n, saturated from 2^127 on; with the phase of z at a quarter turn
  // the real and imaginary parts take turns.
  signals_command(choose(exponential) + "512<Enter><Down><Down>2<Enter>0<Enter><F1>");
  ASSERT_EQ(slot(1).nmuestras, 512);
  EXPECT_NEAR(re(1, 10), 1024, 1e-9);
  // 2^126 = 8.5e37 is the last power of two below the bound, so it must still come out
  // unsaturated.
  EXPECT_NEAR(re(1, 126), std::ldexp(1.0L, 126), 1e-9L * std::ldexp(1.0L, 126));
  for (int n = 127; n < 512; ++n) {
    // This comparison is exact, so the expected bound is rounded through real6 just as the stored
    // sample is.
    EXPECT_EQ(re(1, n), static_cast<long double>(common::real6(bound))) << n;
    EXPECT_EQ(im(1, n), 0) << n;
  }
  // z = 10^30·j: beyond n = 1 every part is saturated or exactly 0.
  signals_command(choose(exponential) + "512<Enter><Down><Down>1E30<Enter>0.25<Enter><F2>");
  const long double top = common::real6(bound);
  // The powers of j have real parts 1, 0, -1, 0. The imaginary part is the same cycle three places
  // on: at n = 3 the index is (3 + 3) % 4 = 2, giving -1, as j^3 = -j requires.
  const long double cos_values[] = {1, 0, -1, 0};
  for (int n = 2; n < 512; ++n) {
    EXPECT_EQ(re(2, n), top * cos_values[n % 4]) << n;
    EXPECT_EQ(im(2, n), top * cos_values[(n + 3) % 4]) << n;
  }
}

TEST_F(SignalValues, AnExponentialWithoutCIsAllZeros) {
  fill_slot(3);
  signals_command(choose(exponential) + "<Down>0<Enter><Down>3<Enter><F3>");
  ASSERT_EQ(slot(3).nmuestras, 512);
  // The check starts at index -3, so the places just before the first sample must read 0 as well.
  for (int n = -3; n < 512; ++n) EXPECT_EQ(re(3, n) + im(3, n), 0) << n;
}

TEST_F(SignalValues, TheRandomTrainDrawsOnceForEachBlockOfDSamples) {
  const struct {
    // The pairs cover a short last block (10/3), an exact fit (9/3), a block longer than the whole
    // train (5/9) and one draw per sample (512/1).
    int length, duration;
  } cases[] = {{10, 3}, {9, 3}, {5, 9}, {512, 1}, {1, 1}};
  std::uint32_t seed = 20240611;
  for (const auto& c : cases) {
    tk.machine.random.seed(++seed);
    // A copy in the same state as the machine's generator; it must be taken before the command,
    // which advances the original.
    common::Random draws = tk.machine.random;
    signals_command(choose(pulse_train) + std::to_string(c.length) + "<Enter>" +
                    std::to_string(c.duration) + "<Enter><F4>");
    const std::string where = std::to_string(c.length) + "/" + std::to_string(c.duration);
    ASSERT_EQ(slot(4).nmuestras, c.length) << where;
    long double level = 0;
    int plus = 0, minus = 0;
    for (int n = 0; n < c.length; ++n) {
      // For 10/3 this draws at n = 0, 3, 6 and 9, so the short last block costs a full draw. A
      // draw of exactly 0.5 gives -1.
      if (n % c.duration == 0) level = draws.next() > 0.5 ? 1 : -1;
      EXPECT_EQ(re(4, n), level) << where << " n=" << n;
      (level > 0 ? plus : minus)++;
    }
    EXPECT_EQ(tk.machine.random.state(), draws.state()) << where << ": one draw per block";
    EXPECT_EQ(comment(4), "Tren aleatorio de pulsos de " + std::to_string(c.duration) + " muestras cada uno");
    // Only this case has enough independent levels for a count: 256 of each sign are expected with
    // a standard deviation of about 11, so 200 lies some five deviations down.
    if (c.length == 512) {
      EXPECT_GT(plus, 200) << where;
      EXPECT_GT(minus, 200) << where;
    }
  }
}

TEST_F(SignalValues, GaussianNoiseHasThePowerGivenInDecibels) {
  const struct {
    std::string power;
    // The amplitude for a power in decibels is 10^(dB/20): 20 dB gives 10, and -6.5 dB gives about
    // 0.473.
    long double sigma;
    const char* comment;
  } cases[] = {
      {"20", 10, "Ruido blanco gaussiano de potencia 20.00 dB"},
      {"-6.5", std::pow(10.0L, -6.5L / 20), "Ruido blanco gaussiano de potencia -6.50 dB"},
      {"0", 1, "Ruido blanco gaussiano de potencia 0.00 dB"},
  };
  for (const auto& c : cases) {
    tk.machine.random.seed(77);
    common::Random after = tk.machine.random;
    for (int k = 0; k < 2 * 512; ++k) after.next();
    signals_command(choose(noise) + "512<Enter>" + c.power + "<Enter><F1>");
    ASSERT_EQ(slot(1).nmuestras, 512) << c.power;
    EXPECT_EQ(comment(1), c.comment);
    EXPECT_EQ(tk.machine.random.state(), after.state()) << "two draws per sample";
    long double sum = 0, squares = 0;
    for (int n = 0; n < 512; ++n) {
      sum += re(1, n);
      squares += re(1, n) * re(1, n);
      EXPECT_EQ(im(1, n), 0);
    }
    const long double mean = sum / 512, variance = squares / 512 - mean * mean;
    const long double power = c.sigma * c.sigma;
    // The mean of 512 samples has a standard deviation of about 0.044 sigma, and their variance a
    // relative one of about 0.06, so these limits sit more than four deviations out. The fixed
    // seed makes the outcome repeatable.
    EXPECT_LT(std::fabs(mean), 0.2L * c.sigma) << c.power;
    EXPECT_GT(variance, 0.7L * power) << c.power;
    EXPECT_LT(variance, 1.3L * power) << c.power;
  }
}

// The seed after which the uniform generator returns exactly 0.
std::uint32_t seed_before_zero() {
  constexpr std::uint32_t multiplier = 134775813u;
  std::uint32_t inverse = multiplier;  // Newton's iteration for the inverse modulo 2^32
  // An odd number is its own inverse modulo 8, and each step doubles the correct low bits: 3, 6,
  // 12, 24, 48. Four steps already cover 32 bits, and a fifth leaves the value unchanged.
  for (int k = 0; k < 5; ++k) inverse *= 2u - multiplier * inverse;
  return 0u - inverse;  // state * multiplier + 1 = 0
}

TEST_F(SignalValues, GaussianNoiseTakesNoLogarithmOfZero) {
  tk.machine.random.seed(seed_before_zero());
  common::Random probe = tk.machine.random;
  // Guards the premise: if the generator's multiplier or increment changed, the seed would no
  // longer lead to 0 and the checks below would miss the case.
  ASSERT_EQ(probe.next(), 0.0);
  signals_command(choose(noise) + "1<Enter>0<Enter><F1>");
  ASSERT_EQ(slot(1).nmuestras, 1);
  EXPECT_TRUE(std::isfinite(re(1, 0)));
  EXPECT_LT(std::fabs(re(1, 0)), 10);
}

TEST_F(SignalValues, PulsationAndFrequencyFollowEachOther) {
  const long double two_pi = 2 * common::real6_pi();
  // f = 1/8 typed: the pulsation shows 2π/8.
  signals_command(choose(sinusoid) + "<Down><Down>1/8<Enter><CtrlAlt><Esc><Esc>");
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_TRUE(screens[0].shows(ui::format_real(two_pi / 8, 12, 1) + " rads"));

  // w = 1 typed: f is w / 2π in single precision, and the sinusoid uses it.
  screens.clear();
  signals_command(choose(sinusoid) + "4<Enter>1<Enter><CtrlAlt><F1>");
  // The unrounded 1/2π differs from this float by about 6e-9, which turns the angle by 4e-8 per
  // sample, so the 1e-9 tolerance below can tell which of the two was used.
  const float f = static_cast<float>(1 / two_pi);
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_TRUE(screens[0].shows(" " + ui::format_real(f, 12, 1) + " ")) << ui::format_real(f, 12, 1);
  EXPECT_EQ(params.frequency.value, common::real6(f));
  for (int n = 0; n < 4; ++n) EXPECT_NEAR(re(1, n), std::cos(two_pi * f * n), 1e-9) << n;

  // Emptying either one empties the other, and the next form opens with both empty.
  const std::string empty = "<Enter><Tab><Enter>";
  // One <Down> from the length reaches the pulsation, two reach the frequency, so each field is
  // emptied in turn.
  for (const std::string& keys : {"<Down>" + empty, "<Down><Down>" + empty}) {
    signals::init_generation_parameters(params);
    screens.clear();
    signals_command(choose(sinusoid) + keys + "<CtrlAlt><Esc><Esc>");
    EXPECT_TRUE(params.frequency.undefined()) << keys;
    // -1 marks an undefined frequency; it lies below -0.5, the lowest defined one.
    EXPECT_EQ(static_cast<long double>(params.frequency.value), -1.0L) << keys;
    screens.clear();
    signals_command(choose(sinusoid) + "<CtrlAlt><Esc><Esc>");
    int shown_undefined = 0;
    for (const std::string& row : screens.at(0).rows)
      if (row.find("indefinido") != std::string::npos) ++shown_undefined;
    // Exactly two rows, one for the pulsation and one for the frequency; a third would mean that
    // another field had lost its value.
    EXPECT_EQ(shown_undefined, 2) << keys;
  }
}

TEST_F(SignalValues, TheRecordStartsWithTheValuesOfProgramStart) {
  signals::generation_parameters p;
  // These three fields are set to wrong values first, so the checks on them pass only if the
  // initialisation writes them.
  p.length = -1;
  p.frequency.make_undefined();
  p.a.undefined = false;
  signals::init_generation_parameters(p);
  EXPECT_EQ(p.length, 512);
  EXPECT_EQ(p.position, 0);
  EXPECT_EQ(p.duration, 10);
  EXPECT_EQ(p.frequency.value, common::real6(0.25L));
  EXPECT_FALSE(p.frequency.undefined());
  EXPECT_TRUE(p.kaiser_beta.undefined());
  EXPECT_TRUE(p.a.undefined && p.b.undefined && p.c.undefined && p.y_m.undefined && p.y_m1.undefined);
  EXPECT_FALSE(p.amplitude.undefined || p.c_phase.undefined || p.z_phase.undefined || p.noise_power.undefined);
  // The sentinels lie below their limits; the limits themselves are defined values.
  const struct {
    signals::sentinel_real param;
    long double lowest_defined;
  } sentinels[] = {{p.frequency, -0.5L}, {p.phase, -1.0L}, {p.damping, 0}, {p.c_modulus, 0},
                   {p.z_modulus, 0},     {p.cutoff_frequency, 0}, {p.centre_frequency, 0},
                   {p.bandwidth, 0},     {p.kaiser_beta, 0}};
  // Each entry is a copy of its field, so changing it here leaves p alone.
  for (auto s : sentinels) {
    s.param.value = s.lowest_defined;
    EXPECT_FALSE(s.param.undefined()) << s.lowest_defined;
    s.param.make_undefined();
    EXPECT_TRUE(s.param.undefined()) << s.lowest_defined;
  }
}

}  // namespace
