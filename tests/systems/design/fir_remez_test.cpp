// The Remez exchange alone: reference filters, the grid rules at 0 and 0.5, the codes, and
// the equiripple property of what it returns.
#include "systems/design/fir_remez.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <string>
#include <vector>

#include "systems/design/fir_grid.h"

namespace {

using systems::remez_band;
using systems::remez_setup;

// Each band is low edge, high edge, desired value and weight, in rising frequency. Bands are
// appended at nbands, which has to start at 0.
remez_setup setup_of(int nfilt, int jtype, std::initializer_list<remez_band> bands) {
  remez_setup s;
  s.nfilt = nfilt;
  s.jtype = jtype;
  for (const remez_band& b : bands) s.bands[static_cast<std::size_t>(s.nbands++)] = b;
  return s;
}

// The whole filter from the half, as the design mirrors it.
std::vector<double> taps(const systems::remez_result& r, int nfilt, int jtype) {
  // half runs from the outermost tap to the middle. For an odd length its last entry is the middle
  // tap itself, which the loop writes twice at the same index: with 31 taps, j = 15 mirrors to 30
  // - 15 = 15.
  std::vector<double> h(static_cast<std::size_t>(nfilt));
  const double mirror = jtype == systems::jtype_multiband ? 1 : -1;
  for (std::size_t j = 0; j < r.half_length; ++j) {
    h[j] = r.half[j];
    h[h.size() - 1 - j] = mirror * r.half[j];
  }
  // Antisymmetry makes the middle tap of an odd length its own negative, so it can only be 0.
  if (jtype != systems::jtype_multiband && nfilt % 2 == 1) h[h.size() / 2] = 0;
  return h;
}

// The signed amplitude A(f): H(f) = A(f) e^(-j pi f (L - 1)) for symmetric taps and
// j A(f) e^(-j pi f (L - 1)) for antisymmetric ones.
double amplitude(const std::vector<double>& h, double f, bool antisymmetric) {
  // Measuring the angles from the centre removes the linear phase. For an even length the centre
  // falls between two taps, 9.5 for 20 taps.
  const double middle = static_cast<double>(h.size() - 1) / 2;
  double re = 0;
  double im = 0;
  for (std::size_t k = 0; k < h.size(); ++k) {
    const double angle = 2 * std::numbers::pi * f * (static_cast<double>(k) - middle);
    re += h[k] * std::cos(angle);
    im -= h[k] * std::sin(angle);
  }
  // The other sum cancels in pairs. Taps {1, 0, -1} at f = 0.25 have angles -pi/2, 0 and pi/2, so
  // im = 1 + 0 + 1 = 2 while re is 0.
  return antisymmetric ? im : re;
}

// half lists the expected taps from the outermost to the middle one.
struct reference_case {
  std::string name;
  remez_setup setup;
  std::vector<double> half;
};

// Reference halves from an independent implementation of the Parks-McClellan exchange run
// on the same grid (density 16) with the same bands, desired values and weights.
TEST(RemezExchange, MatchesReferenceFilters) {
  const std::vector<reference_case> cases = {
      {"low-pass 21, 1 dB / 40 dB weights",
       setup_of(21, 1, {{0, 0.1, 1, 17.3862}, {0.15, 0.5, 0, 100.5751}}),
       {0.01394074509, -0.00830250950473, -0.0262390826746, -0.0465920017929, -0.0558388712693,
        -0.0404472384284, 0.00606413095579, 0.077812685934, 0.156551044597, 0.217881736772,
        0.241019295382}},
      {"even high-pass 20, antisymmetric",
       setup_of(20, 3, {{0, 0.1, 0, 1}, {0.15, 0.5, 1, 1}}),
       {-0.00725710863658, 0.0492635221212, 0.0341219411046, 0.0161009607689, -0.0193526888722,
        -0.0599037785606, -0.0797408454568, -0.0474491430401, 0.0804047540136, 0.587512476106}},
      {"Hilbert 31",
       setup_of(31, 3, {{0.05, 0.45, 1, 1}}),
       {0.00419563589035, 0, 0.0092821015488, 0, 0.0188358069977, 0, 0.0344010080193, 0,
        0.0595515755697, 0, 0.10303763642, 0, 0.196831535624, 0, 0.631353640882, 0}},
      {"differentiator 20",
       setup_of(20, 2, {{0, 0.5, 2, 1}}),
       {-0.00226004031677, 0.00338371979607, -0.00231416894653, 0.00268306618924, -0.00355883585251,
        0.00517690651433, -0.00842438946387, 0.0163568695748, -0.0451719376358, 0.405420854968}},
      {"differentiator 21",
       setup_of(21, 2, {{0, 0.45, 2, 1}}),
       {-0.00695510824735, 0.0141874081422, -0.0173613103816, 0.024285654188, -0.0337775677919,
        0.046799283533, -0.0655474683392, 0.0952541008675, -0.151766152129, 0.314566368591, 0}},
      {"band-stop 25",
       setup_of(25, 1, {{0, 0.1, 1, 10}, {0.18, 0.3, 0, 50}, {0.38, 0.5, 1, 10}}),
       {-0.0121901456491, 0.015599839441, 0.00868911940001, 0.00600019394693, 0.0381008716438,
        -0.0253630145339, -0.0554401818256, 0.00618169876564, -0.0670944770996, 0.0320689312945,
        0.297517010209, -0.0231577222645, 0.580835606643}},
      {"multiband 33, five bands",
       setup_of(33, 1,
                {{0, 0.1, 0, 20},
                 {0.15, 0.25, 1, 2},
                 {0.3, 0.35, 0, 10},
                 {0.4, 0.45, 1, 1},
                 {0.48, 0.5, 0, 5}}),
       {0.0131208454655, -0.0227874228592, 0.000132608753542, 0.0159859531649, 0.0421841792522,
        -0.0255214181519, -0.0461209980715, 0.0162363717059, -0.037992489491, 0.0677749829159,
        -0.0788219583051, 0.193263173266, -0.0118452037856, -0.175449195502, -0.10307246594,
        -0.0564923348705, 0.429218832642}},
  };
  for (const reference_case& c : cases) {
    SCOPED_TRACE(c.name);
    const systems::remez_result r = systems::remez_exchange(c.setup);
    EXPECT_EQ(r.code, systems::remez_done);
    // The length is (nfilt + 1) / 2 rounded down, for both symmetries: 11 for 21 taps, 10 for 20,
    // and 16 for the Hilbert 31, whose zero middle tap is counted. The loop below relies on the
    // sizes being equal.
    ASSERT_EQ(r.half_length, c.half.size());
    for (std::size_t j = 0; j < c.half.size(); ++j)
      EXPECT_NEAR(r.half[j], c.half[j], 1e-10) << "h[" << j + 1 << "]";
  }
}

// The last frequency is given as a range because, once the point at 0.5 is dropped, the one before
// it may lie from one to two steps below 0.5.
struct grid_case {
  std::string name;
  remez_setup setup;
  double first;          // first grid frequency
  double last_at_least;  // the last grid frequency lies in [last_at_least, last_at_most]
  double last_at_most;
};

TEST(RemezGrid, StartsAndEndsWhereTheSymmetryAllows) {
  // Steps: 0.5 / (16 * terms): 1/352 for 21 taps (11 terms), 1/320 for 20 taps (10 terms),
  // 1/480 for 31 antisymmetric taps (15 terms).
  const std::vector<grid_case> cases = {
      {"symmetric odd: 0 and 0.5 both kept", setup_of(21, 1, {{0, 0.5, 1, 1}}), 0, 0.5, 0.5},
      {"symmetric even: 0.5 dropped", setup_of(20, 1, {{0, 0.5, 1, 1}}), 0, 0.5 - 2.0 / 320,
       0.5 - 1.0 / 320},
      {"symmetric even ending below 0.5 - step: kept", setup_of(20, 1, {{0, 0.49, 1, 1}}), 0, 0.49,
       0.49},
      {"antisymmetric even: starts one step up, 0.5 kept", setup_of(20, 3, {{0, 0.5, 1, 1}}),
       1.0 / 320, 0.5, 0.5},
      {"antisymmetric odd: both ends moved in", setup_of(31, 3, {{0, 0.5, 1, 1}}), 1.0 / 480,
       0.5 - 2.0 / 480, 0.5 - 1.0 / 480},
      {"antisymmetric with an edge above the step: kept", setup_of(31, 3, {{0.05, 0.45, 1, 1}}),
       0.05, 0.45, 0.45},
      {"differentiator odd: as the Hilbert transformer", setup_of(21, 2, {{0, 0.5, 2, 1}}),
       1.0 / 320, 0.5 - 2.0 / 320, 0.5 - 1.0 / 320},
  };
  for (const grid_case& c : cases) {
    SCOPED_TRACE(c.name);
    const systems::filter_symmetry s = systems::symmetry_of(c.setup.nfilt, c.setup.jtype);
    const systems::remez_grid grid = systems::build_grid(c.setup, s);
    // front() and back() below are undefined on an empty vector.
    ASSERT_FALSE(grid.points.empty());
    EXPECT_NEAR(grid.points.front().f, c.first, 1e-12);
    EXPECT_GE(grid.points.back().f, c.last_at_least - 1e-12);
    EXPECT_LE(grid.points.back().f, c.last_at_most + 1e-12);
    // This holds because each setup here has a single band; a second one would put a transition
    // gap between neighbouring points. A band ends exactly on its upper edge even when that is not
    // a whole number of steps away, so a gap may differ from one step, up to two.
    for (std::size_t l = 1; l < grid.points.size(); ++l) {
      const double gap = grid.points[l].f - grid.points[l - 1].f;
      EXPECT_GT(gap, 0);
      EXPECT_LE(gap, 2 * grid.step + 1e-12);
    }
  }
}

TEST(RemezGrid, EveryBandEndsOnItsUpperEdgeAndDifferentiatorWeightsFallWithFrequency) {
  // 24 antisymmetric taps have 12 terms and a step of 1/384, so the first point lies above 0 and
  // the division by f is defined. In the first band f = 0.1 has desired value 0.2 and weight 3 /
  // 0.1 = 30, which makes the error relative to the rising response.
  const remez_setup setup = setup_of(24, 2, {{0, 0.2, 2, 3}, {0.3, 0.45, 0, 5}});
  const systems::filter_symmetry s = systems::symmetry_of(setup.nfilt, setup.jtype);
  const systems::remez_grid grid = systems::build_grid(setup, s);
  // Overwritten at each point of band 0, so after the loop it holds the highest one, since the
  // points rise. It stays at -1, and fails the check below, if the band has no points.
  double last_of_first_band = -1;
  for (const systems::grid_point& p : grid.points) {
    if (p.band == 0) {
      last_of_first_band = p.f;
      EXPECT_DOUBLE_EQ(p.desired, 2 * p.f);
      EXPECT_DOUBLE_EQ(p.weight, 3 / p.f);
    } else {
      EXPECT_GE(p.f, 0.3);
      EXPECT_DOUBLE_EQ(p.desired, 0);
      EXPECT_DOUBLE_EQ(p.weight, 5);  // a stopband of the differentiator keeps its weight
    }
  }
  EXPECT_DOUBLE_EQ(last_of_first_band, 0.2);
  EXPECT_DOUBLE_EQ(grid.points.back().f, 0.45);
}

// code is the refusal expected from the exchange.
struct code_case {
  std::string name;
  remez_setup setup;
  systems::remez_code code;
};

TEST(RemezExchange, RefusesWhatItCannotDesign) {
  const remez_band all{0, 0.5, 1, 1};
  // The narrow band is 0.0258 wide, about 12.4 steps of 1/480, so it holds some 13 points where 15
  // terms need 16 extremals. The band from 0.499 is narrower than one step of 1/320, so its only
  // point is 0.5, which odd antisymmetric taps do not allow.
  const std::vector<code_case> cases = {
      {"length 2", setup_of(2, 1, {all}), systems::remez_bad_length},
      {"length 34", setup_of(34, 1, {all}), systems::remez_bad_length},
      {"jtype 0", setup_of(21, 0, {all}), systems::remez_bad_type},
      {"jtype 4", setup_of(21, 4, {all}), systems::remez_bad_type},
      {"band too narrow for 31 taps", setup_of(31, 3, {{0.403, 0.4288, 1, 1}}),
       systems::remez_degenerate},
      {"band left at 0.5 alone, dropped", setup_of(21, 2, {{0.499, 0.5, 2, 1}}),
       systems::remez_degenerate},
      {"edge beyond 0.5", setup_of(21, 1, {{0, 0.7, 1, 1}}), systems::remez_degenerate},
      {"edge not a number", setup_of(21, 1, {{0, std::nan(""), 1, 1}}), systems::remez_degenerate},
      {"zero weight", setup_of(21, 1, {{0, 0.2, 1, 0}, {0.3, 0.5, 0, 1}}),
       systems::remez_degenerate},
      {"infinite weight", setup_of(21, 1, {{0, 0.2, 1, HUGE_VAL}, {0.3, 0.5, 0, 1}}),
       systems::remez_degenerate},
  };
  for (const code_case& c : cases) {
    SCOPED_TRACE(c.name);
    const systems::remez_result r = systems::remez_exchange(c.setup);
    EXPECT_EQ(r.code, c.code);
    // A refused setup must return zero taps, never a half-finished filter.
    for (double h : r.half) EXPECT_EQ(h, 0);
  }
}

TEST(RemezExchange, NoBandsCountsAsOne) {
  remez_setup none = setup_of(15, 1, {{0, 0.5, 1, 1}});
  // Only the count is cleared: the band stays in bands[0], and the exchange has to read it from
  // there.
  none.nbands = 0;
  const systems::remez_result r = systems::remez_exchange(none);
  ASSERT_EQ(r.code, systems::remez_done);
  // One passband over everything: the identity filter (a unit middle tap).
  for (std::size_t j = 0; j + 1 < r.half_length; ++j) EXPECT_NEAR(r.half[j], 0, 1e-12);
  // With 15 taps the half has 8 entries, so index 7 is the middle tap.
  EXPECT_NEAR(r.half[r.half_length - 1], 1, 1e-12);
}

// The alternation theorem: the best filter's weighted error reaches the deviation, with
// alternating signs, at terms + 1 frequencies, and exceeds it nowhere in the bands.
TEST(RemezExchange, ErrorIsEquirippleAndAlternates) {
  const std::vector<std::pair<std::string, remez_setup>> cases = {
      {"low-pass 33", setup_of(33, 1, {{0, 0.2, 1, 1}, {0.25, 0.5, 0, 10}})},
      {"band-pass 28", setup_of(28, 1, {{0, 0.1, 0, 3}, {0.18, 0.3, 1, 1}, {0.38, 0.5, 0, 3}})},
      {"Hilbert 22", setup_of(22, 3, {{0.03, 0.5, 1, 1}})},
      {"differentiator 16", setup_of(16, 2, {{0, 0.4, 2, 1}})},
  };
  for (const auto& [name, setup] : cases) {
    SCOPED_TRACE(name);
    const systems::remez_result r = systems::remez_exchange(setup);
    ASSERT_EQ(r.code, systems::remez_done);
    const systems::filter_symmetry s = systems::symmetry_of(setup.nfilt, setup.jtype);
    // One extremal more than the free terms, because the deviation is solved for as well: 33
    // symmetric taps have 17 terms and 18 extremals.
    ASSERT_EQ(r.extremal_count, s.terms + 1);
    const std::vector<double> h = taps(r, setup.nfilt, setup.jtype);
    // Computed afresh from the returned taps rather than from values kept by the exchange. Both
    // band edges count as inside, since extremals can sit on them; in a transition band the error
    // is 0 because nothing is asked there.
    auto weighted_error = [&](double f) {
      for (int b = 0; b < setup.nbands; ++b) {
        const remez_band& band = setup.bands[static_cast<std::size_t>(b)];
        if (f >= band.low && f <= band.high) {
          return (amplitude(h, f, s.antisymmetric) - systems::desired_value(band, setup.jtype, f)) *
                 systems::weight_value(band, setup.jtype, f);
        }
      }
      return 0.0;
    };
    // 0 equals neither sign, so the first extremal may have either one.
    double previous_sign = 0;
    for (std::size_t j = 0; j < r.extremal_count; ++j) {
      const double e = weighted_error(r.extremals[j]);
      // The tolerance is absolute for a small deviation and grows in proportion for a large one.
      EXPECT_NEAR(std::fabs(e), r.deviation, 1e-9 * (1 + r.deviation)) << "extremal " << j;
      EXPECT_NE(e > 0 ? 1.0 : -1.0, previous_sign) << "extremal " << j;
      previous_sign = e > 0 ? 1 : -1;
    }
    // Between grid points the error may pass the deviation by a little.
    for (int b = 0; b < setup.nbands; ++b) {
      const remez_band& band = setup.bands[static_cast<std::size_t>(b)];
      for (int i = 0; i <= 2000; ++i) {
        // 2001 points including both edges, far closer together than the grid: for the low-pass
        // 0.0001 apart in the first band against a step of 1/544.
        const double f = band.low + (band.high - band.low) * i / 2000.0;
        // In these cases only the differentiator has a band reaching down here. At f = 0 its
        // weight divides by zero, and below the first grid point, 1/256 for 16 taps, the exchange
        // has not levelled the error.
        if (f < 0.005 && setup.jtype != systems::jtype_multiband) continue;
        EXPECT_LE(std::fabs(weighted_error(f)), r.deviation * 1.02) << "f = " << f;
      }
    }
  }
}

}  // namespace
