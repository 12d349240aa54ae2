// The input of the exchange for each type: bands, the even-length rule, the weights.
#include "systems/design/fir_bands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "systems/design/fir_test_support.h"

namespace {

using fir_test::band_record;
using fir_test::standard_record;
using systems::fir_band;

// Fills the places of a standard record that its type does not use, such as the second passband
// edge of a low-pass.
constexpr long double none = -1;

struct setup_case {
  std::string name;
  systems::tipo_ficha_filtro record;
  int nfilt;
  int jtype;
  std::vector<fir_band> bands;  // low, high, desired, attenuation
};

TEST(FirBandSetup, EachTypeGivesItsBands) {
  // The bands must come out in rising frequency whatever the order of the record's fields: the
  // high-pass gives its passband edge 0.3 first and its stopband edge 0.2 after it, yet the
  // stopband 0 to 0.2 is band 0. The outer edges 0 and 0.5 are not in the standard records and are
  // supplied by the setup.
  const std::vector<setup_case> cases = {
      {"low-pass",
       standard_record({0, 21, 0.1L, none, 0.15L, none, 1, none, 40, none}),
       21,
       1,
       {{0, 0.1L, 1, 1}, {0.15L, 0.5L, 0, 40}}},
      {"band-pass",
       standard_record({1, 30, 0.2L, 0.3L, 0.1L, 0.4L, 2, none, 35, 45}),
       30,
       1,
       {{0, 0.1L, 0, 35}, {0.2L, 0.3L, 1, 2}, {0.4L, 0.5L, 0, 45}}},
      {"high-pass",
       standard_record({2, 27, 0.3L, none, 0.2L, none, 0.5L, none, 45, none}),
       27,
       1,
       {{0, 0.2L, 0, 45}, {0.3L, 0.5L, 1, 0.5L}}},
      {"band-stop",
       standard_record({3, 33, 0.1L, 0.4L, 0.18L, 0.32L, 0.5L, 1, 40, none}),
       33,
       1,
       {{0, 0.1L, 1, 0.5L}, {0.18L, 0.32L, 0, 40}, {0.4L, 0.5L, 1, 1}}},
      {"multiband",
       band_record(4, 18, {{false, 0, 0.1L, 30}, {true, 0.2L, 0.3L, 1}}),
       18,
       1,
       {{0, 0.1L, 0, 30}, {0.2L, 0.3L, 1, 1}}},
      {"Hilbert",
       band_record(5, 31, {{true, 0.05L, 0.45L, 0.1L}}),
       31,
       3,
       {{0.05L, 0.45L, 1, 0.1L}}},
      {"differentiator: passbands want 2",
       band_record(6, 20, {{true, 0, 0.3L, 0.5L}, {false, 0.4L, 0.5L, 20}}),
       20,
       2,
       {{0, 0.3L, 2, 0.5L}, {0.4L, 0.5L, 0, 20}}},
      {"transfer-function mode: no bands",
       standard_record({7, 21, 0.1L, none, 0.15L, none, 1, none, 40, none}),
       21,
       1,
       {}},
  };
  for (const setup_case& c : cases) {
    SCOPED_TRACE(c.name);
    const systems::fir_bands b = systems::fir_band_setup(c.record);
    EXPECT_EQ(b.nfilt, c.nfilt);
    EXPECT_EQ(b.jtype, c.jtype);
    // The loop below indexes b.bands by the expected count, so a different number of bands has to
    // end the test here.
    ASSERT_EQ(b.nbands, static_cast<int>(c.bands.size()));
    for (std::size_t i = 0; i < c.bands.size(); ++i) {
      // Edges come back from the 6-byte reals of the record.
      EXPECT_NEAR(b.bands[i].low, c.bands[i].low, 1e-11) << i;
      EXPECT_NEAR(b.bands[i].high, c.bands[i].high, 1e-11) << i;
      // The desired value follows from the type and the kind of band, not from a stored real, so
      // it is compared exactly.
      EXPECT_EQ(b.bands[i].desired, c.bands[i].desired) << i;
      EXPECT_NEAR(b.bands[i].attenuation, c.bands[i].attenuation, 1e-9) << i;
    }
  }
}

// jtype is the value expected after the rule has run; the one before it is inside bands.
struct rule_case {
  std::string name;
  systems::fir_bands bands;
  int jtype;
};

// Counts on a new fir_bands starting with nbands at 0: each band is stored at the old count, which
// then grows by one. The list must fit the array of fir_bands.
systems::fir_bands bands_of(int nfilt, int jtype, std::vector<fir_band> list) {
  systems::fir_bands b;
  b.nfilt = nfilt;
  b.jtype = jtype;
  for (const fir_band& band : list) b.bands[static_cast<std::size_t>(b.nbands++)] = band;
  return b;
}

// Even symmetric taps force a zero at 0.5, where a high-pass has to pass; antisymmetric taps have
// their zero at 0 instead, inside the stopband.
TEST(FirEvenLengthRule, OnlyAnEvenStopThenPassPairBecomesAntisymmetric) {
  // The first row meets every condition and each later row breaks one: the even length, the
  // stop-then-pass order, the count of two bands, the gap between them, and jtype 1.
  const std::vector<rule_case> cases = {
      {"even high-pass", bands_of(20, 1, {{0, 0.1L, 0, 40}, {0.15L, 0.5L, 1, 1}}), 3},
      {"odd high-pass", bands_of(21, 1, {{0, 0.1L, 0, 40}, {0.15L, 0.5L, 1, 1}}), 1},
      {"even low-pass", bands_of(20, 1, {{0, 0.1L, 1, 1}, {0.15L, 0.5L, 0, 40}}), 1},
      {"even band-pass",
       bands_of(20, 1, {{0, 0.1L, 0, 40}, {0.15L, 0.3L, 1, 1}, {0.35L, 0.5L, 0, 40}}), 1},
      {"even stop then pass without a gap",
       bands_of(20, 1, {{0, 0.15L, 0, 40}, {0.15L, 0.5L, 1, 1}}), 1},
      {"even differentiator stays", bands_of(20, 2, {{0, 0.1L, 0, 40}, {0.15L, 0.5L, 1, 1}}), 2},
  };
  // Taken by value because the rule changes the bands in place.
  for (rule_case c : cases) {
    SCOPED_TRACE(c.name);
    systems::apply_even_length_rule(c.bands);
    EXPECT_EQ(c.bands.jtype, c.jtype);
  }
}

TEST(FirWeights, ComeFromTheAttenuations) {
  // 1 dB: c = 1.12202, deltap = 0.0575011 (weight 17.39096); 40 dB beside it: delta =
  // 1.0575011 / 100. Of two passbands the larger delta (3 dB: 0.1709976) scales the stopband's.
  struct weight_case {
    std::string name;
    systems::fir_bands bands;
    std::vector<double> weights;
  };
  // A passband of a dB has c = 10^(a/20), deltap = (c - 1) / (c + 1) and weight 1 / deltap. A
  // stopband has weight 10^(a/20) / (1 + largest deltap), so 40 dB gives 100 / 1.0575011 = 94.5625
  // beside 1 dB, 100 / 1.1709976 = 85.397 beside 3 dB, and a plain 100 with no passband.
  const std::vector<weight_case> cases = {
      {"low-pass 1 dB / 40 dB",
       bands_of(21, 1, {{0, 0.1L, 1, 1}, {0.15L, 0.5L, 0, 40}}),
       {17.390963, 94.562547}},
      {"two passbands",
       bands_of(21, 1, {{0, 0.1L, 1, 1}, {0.2L, 0.3L, 0, 40}, {0.4L, 0.5L, 1, 3}}),
       {17.390963, 85.397289, 5.848044}},
      {"stopbands only: deltap 0",
       bands_of(21, 1, {{0, 0.1L, 0, 20}, {0.2L, 0.5L, 0, 40}}),
       {10, 100}},
      {"differentiator passband wants 2", bands_of(20, 2, {{0, 0.5L, 2, 1}}), {17.390963}},
  };
  for (const weight_case& c : cases) {
    SCOPED_TRACE(c.name);
    systems::remez_setup setup;
    ASSERT_TRUE(systems::weigh_bands(c.bands, setup));
    EXPECT_EQ(setup.nbands, c.bands.nbands);
    for (std::size_t i = 0; i < c.weights.size(); ++i) {
      // The tolerance is relative, since the weights run from about 6 to 100.
      EXPECT_NEAR(setup.bands[i].weight, c.weights[i], 1e-5 * c.weights[i]) << i;
      EXPECT_EQ(setup.bands[i].desired, static_cast<double>(c.bands.bands[i].desired)) << i;
    }
  }
}

TEST(FirWeights, RefuseAttenuationsThatGiveNoFiniteWeight) {
  // 0 dB makes c = 1 and the deviation 0, -3 dB makes the deviation negative, and 1e-30 dB is so
  // small that c rounds to 1.
  for (long double a : {0.0L, -3.0L, 1e-30L}) {
    systems::remez_setup setup;
    // A mark that differs from the 21 of the bands, so that any write to the output before the
    // refusal shows.
    setup.nfilt = 99;
    EXPECT_FALSE(
        systems::weigh_bands(bands_of(21, 1, {{0, 0.1L, 1, a}, {0.2L, 0.5L, 0, 40}}), setup))
        << a;
    EXPECT_EQ(setup.nfilt, 99);  // untouched
  }
  systems::remez_setup setup;
  EXPECT_FALSE(
      systems::weigh_bands(bands_of(21, 1, {{0, 0.1L, 1, 1}, {0.2L, 0.5L, 0, 9e9L}}), setup));
  // 7000 dB is a ratio of 1e350, which the x87 format can hold but a double cannot, so finiteness
  // has to be judged in the type of the stored weight. The 9e9 dB above overflows both.
  EXPECT_FALSE(
      systems::weigh_bands(bands_of(21, 1, {{0, 0.1L, 1, 1}, {0.2L, 0.5L, 0, 7000}}), setup));
}

}  // namespace
