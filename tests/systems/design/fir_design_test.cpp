// The FIR design on a system record: the designs the program is known by, masks over a
// table of designs of every type, and the designs it must refuse.
#include "systems/design/fir_design.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "systems/design/fir_test_support.h"
#include "systems/design/polynomial.h"
#include "systems/design_steps.h"

namespace {

using fir_test::band_record;
using fir_test::magnitude_at;
using fir_test::standard_record;
using systems::tipo_ficha_filtro;

constexpr long double none = -1;

class FirDesign : public fir_test::MessageFixture {};

long double coefficient(const tipo_ficha_filtro& r, std::size_t i) { return r.num[i]; }

// num[i] = sign * num[nnum - i] exactly: mirrored taps divided by the same first tap round
// alike.
::testing::AssertionResult mirrored(const tipo_ficha_filtro& r, long double sign) {
  for (std::size_t i = 0; i <= r.nnum; ++i) {
    if (coefficient(r, i) != sign * coefficient(r, r.nnum - i)) {
      return ::testing::AssertionFailure() << "num[" << i << "] = " << coefficient(r, i) << ", num["
                                           << r.nnum - i << "] = " << coefficient(r, r.nnum - i);
    }
  }
  return ::testing::AssertionSuccess();
}

// The reference taps come from an independent implementation of the Parks-McClellan exchange
// on the same grid, with the weights that the attenuations give.
TEST_F(FirDesign, LowPassOfTwentyOneTapsIsSymmetricWithItsLargestTapInTheMiddle) {
  tipo_ficha_filtro r =
      standard_record({systems::tipo_paso_bajo, 21, 0.1L, none, 0.15L, none, 1, none, 40, none});
  ASSERT_TRUE(systems::design_fir(tk, r));
  EXPECT_TRUE(messages.empty());
  ASSERT_EQ(r.nnum, 20);
  EXPECT_EQ(r.nden, 0);
  EXPECT_EQ(coefficient(r, 0), 1.0L);
  EXPECT_TRUE(mirrored(r, 1));
  for (std::size_t i = 0; i <= 20; ++i) {
    if (i != 10) {
      EXPECT_LT(std::fabs(coefficient(r, i)), coefficient(r, 10)) << i;
    }
  }
  const std::vector<long double> reference = {0.0148289836722,  -0.00748015963933, -0.0254514062253,
                                              -0.046034644462,  -0.0556734220915,  -0.0406730346101,
                                              0.00563795218635, 0.0774563849088,   0.15644596708,
                                              0.2180458948,     0.241304174305};
  const long double K = r.K;
  for (std::size_t i = 0; i < reference.size(); ++i)
    EXPECT_NEAR(K * coefficient(r, i), reference[i], 1e-10) << i;
}

TEST_F(FirDesign, EvenLengthHighPassIsMadeAntisymmetric) {
  tipo_ficha_filtro r =
      standard_record({systems::tipo_paso_alto, 20, 0.15L, none, 0.1L, none, 1, none, 40, none});
  ASSERT_TRUE(systems::design_fir(tk, r));
  ASSERT_EQ(r.nnum, 19);
  EXPECT_TRUE(mirrored(r, -1));
  EXPECT_NEAR(magnitude_at(r, 0), 0, 1e-12);  // antisymmetric taps: a zero at z = 1
  const std::vector<long double> reference = {
      -0.0484784657563, 0.0499602591129,  0.0425975280534,  0.0245803998352, -0.0120634992179,
      -0.0570805174045, -0.0832544588143, -0.0557566565498, 0.0720005228843, 0.584024556461};
  const long double K = r.K;
  for (std::size_t i = 0; i < reference.size(); ++i)
    EXPECT_NEAR(K * coefficient(r, i), reference[i], 1e-10) << i;
}

TEST_F(FirDesign, EvenLengthRuleLeavesOddHighPassAndEvenBandPassSymmetric) {
  tipo_ficha_filtro odd =
      standard_record({systems::tipo_paso_alto, 21, 0.15L, none, 0.1L, none, 1, none, 40, none});
  ASSERT_TRUE(systems::design_fir(tk, odd));
  EXPECT_TRUE(mirrored(odd, 1));
  tipo_ficha_filtro band =
      standard_record({systems::tipo_paso_banda, 24, 0.2L, 0.3L, 0.1L, 0.4L, 1, none, 40, 40});
  ASSERT_TRUE(systems::design_fir(tk, band));
  EXPECT_TRUE(mirrored(band, 1));
}

TEST_F(FirDesign, OddHilbertTransformerHasAZeroMiddleTap) {
  tipo_ficha_filtro r = band_record(systems::tipo_hilbert, 31, {{true, 0.05L, 0.45L, 0.1L}});
  ASSERT_TRUE(systems::design_fir(tk, r));
  ASSERT_EQ(r.nnum, 30);
  EXPECT_EQ(coefficient(r, 15), 0.0L);
  EXPECT_TRUE(mirrored(r, -1));
  for (long double f : {0.1L, 0.25L, 0.4L}) EXPECT_NEAR(magnitude_at(r, f), 1, 0.01) << f;
}

// The desired response 2 f reaches 1 at half the sampling rate only for an even length: odd
// antisymmetric taps force a zero there, and over a band up to 0.5 the relative error then
// spoils the whole band; with the band ending below 0.5 the odd design follows 2 f again.
TEST_F(FirDesign, DifferentiatorRisesToOneAtHalfTheRateWhenItsLengthIsEven) {
  tipo_ficha_filtro even = band_record(systems::tipo_derivador, 20, {{true, 0, 0.5L, 0.5L}});
  ASSERT_TRUE(systems::design_fir(tk, even));
  EXPECT_TRUE(mirrored(even, -1));
  for (long double f : {0.05L, 0.1L, 0.2L, 0.3L, 0.4L, 0.5L}) {
    EXPECT_NEAR(magnitude_at(even, f) / (2 * f), 1, 0.03) << f;
  }
  EXPECT_NEAR(magnitude_at(even, 0), 0, 1e-12);

  tipo_ficha_filtro odd = band_record(systems::tipo_derivador, 21, {{true, 0, 0.5L, 0.5L}});
  ASSERT_TRUE(systems::design_fir(tk, odd));
  EXPECT_EQ(coefficient(odd, 10), 0.0L);
  EXPECT_NEAR(magnitude_at(odd, 0.5L), 0, 1e-12);
  EXPECT_LT(magnitude_at(odd, 0.2L) / 0.4L, 0.5L);

  tipo_ficha_filtro short_band = band_record(systems::tipo_derivador, 21, {{true, 0, 0.4L, 0.5L}});
  ASSERT_TRUE(systems::design_fir(tk, short_band));
  EXPECT_NEAR(magnitude_at(short_band, 0.5L), 0, 1e-12);
  for (long double f : {0.1L, 0.2L, 0.3L, 0.4L}) {
    EXPECT_NEAR(magnitude_at(short_band, f) / (2 * f), 1, 0.03) << f;
  }
}

// Over the whole band, lengths 28 and 32 give numerators on which the first root search
// cycles; their zeros are found all the same, and no message is shown.
TEST_F(FirDesign, FullBandDifferentiatorsOfLength28And32GetTheirZeros) {
  for (const int length : {28, 32}) {
    tipo_ficha_filtro r = band_record(systems::tipo_derivador, length, {{true, 0, 0.5L, 0.5L}});
    ASSERT_TRUE(systems::design_fir(tk, r)) << length;
    EXPECT_TRUE(messages.empty()) << length;
    EXPECT_EQ(r.ok, 1);
    EXPECT_EQ(r.nceros, length - 1);
    EXPECT_TRUE(mirrored(r, -1));
    for (long double f : {0.1L, 0.3L, 0.5L}) EXPECT_NEAR(magnitude_at(r, f) / (2 * f), 1, 0.03) << length << " " << f;
  }
}

struct mask_band {
  long double low, high;
  bool pass;
  long double alpha;
};

struct design_row {
  std::string name;
  tipo_ficha_filtro record;
  std::vector<mask_band> mask;
  long double symmetry;  // +1 symmetric taps, -1 antisymmetric
  bool differentiator = false;
};

design_row standard_row(const std::string& name, const fir_test::standard_row& s,
                        long double symmetry) {
  design_row row{name, standard_record(s), {}, symmetry};
  switch (s.tipo) {
    case systems::tipo_paso_bajo:
      row.mask = {{0, s.fp1, true, s.ap1}, {s.fa1, 0.5L, false, s.aa1}};
      break;
    case systems::tipo_paso_banda:
      row.mask = {
          {0, s.fa1, false, s.aa1}, {s.fp1, s.fp2, true, s.ap1}, {s.fa2, 0.5L, false, s.aa2}};
      break;
    case systems::tipo_paso_alto:
      row.mask = {{0, s.fa1, false, s.aa1}, {s.fp1, 0.5L, true, s.ap1}};
      break;
    default:
      row.mask = {
          {0, s.fp1, true, s.ap1}, {s.fa1, s.fa2, false, s.aa1}, {s.fp2, 0.5L, true, s.ap2}};
      break;
  }
  return row;
}

design_row band_row(const std::string& name, std::uint8_t tipo, int length,
                    std::initializer_list<fir_test::band_row> bands, long double symmetry) {
  design_row row{
      name, band_record(tipo, length, bands), {}, symmetry, tipo == systems::tipo_derivador};
  for (const fir_test::band_row& b : bands) row.mask.push_back({b.low, b.high, b.pass, b.alpha});
  return row;
}

// Every row asks for a length that meets its attenuations, so the masks are the
// specification itself: a passband's ripple (max / min of its gain |H|, or |H| / 2f for the
// differentiator) stays within its alpha, and every stopband's |H| lies alpha below the
// largest passband gain.
TEST_F(FirDesign, DesignsOfEveryTypeMeetTheirMasks) {
  const std::vector<design_row> rows = {
      standard_row("low-pass 33",
                   {systems::tipo_paso_bajo, 33, 0.15L, none, 0.22L, none, 0.5L, none, 50, none},
                   1),
      standard_row("low-pass 24",
                   {systems::tipo_paso_bajo, 24, 0.1L, none, 0.2L, none, 1, none, 40, none}, 1),
      standard_row("band-pass 31",
                   {systems::tipo_paso_banda, 31, 0.2L, 0.3L, 0.12L, 0.38L, 1, none, 40, 30}, 1),
      standard_row("band-pass 30",
                   {systems::tipo_paso_banda, 30, 0.2L, 0.3L, 0.1L, 0.4L, 2, none, 35, 35}, 1),
      standard_row("high-pass 27",
                   {systems::tipo_paso_alto, 27, 0.3L, none, 0.2L, none, 0.5L, none, 45, none}, 1),
      standard_row("high-pass 26",
                   {systems::tipo_paso_alto, 26, 0.3L, none, 0.2L, none, 0.5L, none, 45, none}, -1),
      standard_row("band-stop 33",
                   {systems::tipo_elimina_banda, 33, 0.1L, 0.4L, 0.18L, 0.32L, 0.5L, 1, 40, none},
                   1),
      band_row("multiband 33", systems::tipo_multibanda, 33,
               {{false, 0, 0.08L, 30},
                {true, 0.15L, 0.22L, 1},
                {false, 0.28L, 0.33L, 30},
                {true, 0.4L, 0.5L, 1}},
               1),
      band_row("multiband 18", systems::tipo_multibanda, 18,
               {{true, 0, 0.1L, 1}, {false, 0.25L, 0.5L, 30}}, 1),
      band_row("Hilbert 25", systems::tipo_hilbert, 25, {{true, 0.05L, 0.45L, 0.5L}}, -1),
      band_row("Hilbert 30", systems::tipo_hilbert, 30, {{true, 0.04L, 0.5L, 0.5L}}, -1),
      band_row("differentiator 24", systems::tipo_derivador, 24, {{true, 0, 0.45L, 0.2L}}, -1),
      band_row("differentiator 19 with a stopband", systems::tipo_derivador, 19,
               {{true, 0, 0.2L, 0.5L}, {false, 0.3L, 0.5L, 30}}, -1),
  };
  for (const design_row& row : rows) {
    SCOPED_TRACE(row.name);
    tipo_ficha_filtro r = row.record;
    ASSERT_TRUE(systems::design_fir(tk, r));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(r.nnum, row.record.n);
    EXPECT_EQ(r.nden, 0);
    EXPECT_EQ(r.datos, systems::datos_fir);
    EXPECT_EQ(r.tipo, row.record.tipo);
    EXPECT_TRUE(mirrored(r, row.symmetry));
    const auto first = std::find_if(r.num.begin(), r.num.end(), [](const common::real6& c) {
      return static_cast<long double>(c) != 0;
    });
    EXPECT_EQ(static_cast<long double>(*first), 1.0L);

    long double passband_peak = 0;
    for (const mask_band& band : row.mask) {
      if (!band.pass) continue;
      long double lowest = HUGE_VALL;
      long double highest = 0;
      for (int i = 0; i <= 400; ++i) {
        const long double f = std::max(band.low + (band.high - band.low) * i / 400, 0.001L);
        const long double gain = magnitude_at(r, f) / (row.differentiator ? 2 * f : 1);
        lowest = std::min(lowest, gain);
        highest = std::max(highest, gain);
        passband_peak = std::max(passband_peak, gain);
      }
      EXPECT_LE(20 * std::log10(highest / lowest), band.alpha) << "passband from " << band.low;
    }
    for (const mask_band& band : row.mask) {
      if (band.pass) continue;
      long double highest = 0;
      for (int i = 0; i <= 400; ++i)
        highest = std::max(highest, magnitude_at(r, band.low + (band.high - band.low) * i / 400));
      EXPECT_GE(20 * std::log10(passband_peak / highest), band.alpha)
          << "stopband from " << band.low;
    }

    // The zeros rebuild the coefficients; the poles all lie at the origin.
    ASSERT_EQ(r.nceros, r.nnum);
    ASSERT_EQ(r.npolos, r.nnum);
    for (std::size_t i = 0; i < r.npolos; ++i) {
      EXPECT_EQ(static_cast<long double>(r.polos[i].R), 0.0L);
      EXPECT_EQ(static_cast<long double>(r.polos[i].I), 0.0L);
    }
    systems::polynomial rebuilt;
    ASSERT_EQ(
        systems::expand_roots(std::span<const common::complex>(r.ceros.data(), r.nceros), rebuilt),
        systems::expansion_status::ok);
    long double largest = 0;
    for (std::size_t i = 0; i <= r.nnum; ++i)
      largest = std::max(largest, std::fabs(coefficient(r, i)));
    for (std::size_t i = 0; i <= r.nnum; ++i)
      EXPECT_NEAR(rebuilt.c[i], coefficient(r, i), 1e-7 * largest) << i;
  }
}

TEST_F(FirDesign, OnlyStopbandsGiveANullNumeratorAndNoFilter) {
  tipo_ficha_filtro r =
      band_record(systems::tipo_multibanda, 21, {{false, 0, 0.2L, 30}, {false, 0.3L, 0.5L, 40}});
  allow_messages(2);
  EXPECT_FALSE(systems::design_fir(tk, r));
  EXPECT_EQ(messages, (std::vector<std::string>{cp("El numerador no puede ser nulo"),
                                                cp("No se puede calcular filtro FIR.")}));
  EXPECT_EQ(r.ok, 0);
}

// Inputs that pass the validity check but give the exchange nothing to work on: no filter is
// made, no number in the record becomes NaN, and only the design's own message appears.
TEST_F(FirDesign, DegenerateSpecificationsEndWithoutAFilter) {
  const std::vector<std::pair<std::string, tipo_ficha_filtro>> rows = {
      {"one narrow band for 33 taps",
       band_record(systems::tipo_multibanda, 33, {{true, 0.2L, 0.201L, 1}})},
      {"a stopband attenuation beyond the doubles",
       band_record(systems::tipo_multibanda, 21, {{true, 0, 0.2L, 1}, {false, 0.3L, 0.5L, 9e9L}})},
      {"a passband ripple too small to weigh",
       band_record(systems::tipo_multibanda, 21,
                   {{true, 0, 0.2L, 1e-30L}, {false, 0.3L, 0.5L, 40}})},
      {"a differentiator band left only at 0.5",
       band_record(systems::tipo_derivador, 21, {{true, 0.499L, 0.5L, 1}})},
  };
  for (const auto& [name, record] : rows) {
    SCOPED_TRACE(name);
    tipo_ficha_filtro r = record;
    r.num[0] = 0.25L;
    allow_messages(1);
    EXPECT_FALSE(systems::design_fir(tk, r));
    EXPECT_EQ(messages, std::vector<std::string>{cp("No se puede calcular filtro FIR.")});
    EXPECT_EQ(r.ok, 0);
    EXPECT_EQ(coefficient(r, 0), 0.25L);  // untouched
    EXPECT_EQ(r.tipo, record.tipo);
    EXPECT_EQ(r.datos, record.datos);
  }
}

// Weights nine decades apart (a 191.7 dB stopband beside a 0.07 dB passband) leave the
// levelling at the mercy of rounding: the deviation falls and the exchange stops there. The
// filter it had is kept, with the warning.
TEST_F(FirDesign, ExchangeThatStopsConvergingKeepsItsFilterWithAWarning) {
  tipo_ficha_filtro r = band_record(
      systems::tipo_multibanda, 31,
      {{true, 0, 0.104L, 0.0676L}, {false, 0.123L, 0.128L, 16}, {false, 0.204L, 0.211L, 191.7L}});
  allow_messages(1);
  EXPECT_EQ(systems::fir_numerator(r), systems::remez_not_converged);
  EXPECT_EQ(r.ok, 0);
  EXPECT_EQ(r.nnum, 30);
  r = band_record(
      systems::tipo_multibanda, 31,
      {{true, 0, 0.104L, 0.0676L}, {false, 0.123L, 0.128L, 16}, {false, 0.204L, 0.211L, 191.7L}});
  EXPECT_TRUE(systems::design_fir(tk, r));
  EXPECT_EQ(messages, std::vector<std::string>{cp("Cálculo divergente. Compruebe el filtro.")});
  EXPECT_EQ(r.ok, 1);
  EXPECT_TRUE(mirrored(r, 1));
}

TEST(FirHalfResponse, MirrorsByTheSymmetryOfTheType) {
  systems::remez_result half;
  half.half_length = 3;
  half.half = {1, 2, 3};
  using taps = std::vector<double>;
  auto first = [](const std::array<double, systems::remez_max_length>& h, std::size_t n) {
    return taps(h.begin(), h.begin() + static_cast<long>(n));
  };
  EXPECT_EQ(first(systems::full_impulse_response(half, 5, 1), 5), (taps{1, 2, 3, 2, 1}));
  EXPECT_EQ(first(systems::full_impulse_response(half, 5, 3), 5), (taps{1, 2, 0, -2, -1}));
  EXPECT_EQ(first(systems::full_impulse_response(half, 6, 1), 6), (taps{1, 2, 3, 3, 2, 1}));
  EXPECT_EQ(first(systems::full_impulse_response(half, 6, 2), 6), (taps{1, 2, 3, -3, -2, -1}));
}

}  // namespace
