#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "graphics/system_plots/impulse_response_plot.h"
#include "graphics/system_plots/system_plot_fixture.h"
#include "systems/design/polynomial.h"

namespace graphics_test {
namespace {

using graphics::item_impulse_response;

// On card 4 the panel spans columns 64..619 and rows 48..433, 19.25 rows a division; with a
// smallest value of 0 the zero row is the bottom edge.
constexpr int x_left = 64, x_right = 619, y_bottom = 433;

class ImpulseResponsePlot : public SystemPlotTest {
 protected:
  // A system given by its roots, with the coefficients the program would compute for it.
  void system(long double K, const std::vector<std::complex<long double>>& zeros,
              const std::vector<std::complex<long double>>& poles) {
    given(K, zeros, poles);
    ASSERT_EQ(systems::compute_coefficients(sys.current), systems::expansion_status::ok);
  }
};

TEST_F(ImpulseResponsePlot, TheDifferenceEquationRunsOnAUnitImpulse) {
  // 1 / (z - 0.9) = z^-1 / (1 - 0.9 z^-1): h[0] = 0, h[n] = 0.9^(n - 1).
  system(1, {}, {{0.9L, 0}});
  const graphics::impulse_response r = graphics::compute_impulse_response(sys.current);
  EXPECT_EQ(static_cast<long double>(r.h[0]), 0);
  for (const int n : {1, 2, 10, 44, 511, 512})
    EXPECT_NEAR(static_cast<long double>(r.h[static_cast<std::size_t>(n)]), std::pow(0.9L, n - 1), 1e-11L) << n;
  EXPECT_NEAR(r.largest, 1, 1e-12L);
  EXPECT_EQ(r.smallest, 0);

  // 2 (z - 0.25) / (z + 0.5): h[0] = 2, h[1] = -0.5 - 1, then -0.5 times the last.
  system(2, {{0.25L, 0}}, {{-0.5L, 0}});
  const graphics::impulse_response a = graphics::compute_impulse_response(sys.current);
  EXPECT_NEAR(static_cast<long double>(a.h[0]), 2, 1e-12L);
  EXPECT_NEAR(static_cast<long double>(a.h[1]), 2 * (-0.25L - 0.5L), 1e-12L);
  EXPECT_NEAR(static_cast<long double>(a.h[2]), -0.5L * 2 * (-0.75L), 1e-12L);
  EXPECT_NEAR(a.smallest, -1.5L, 1e-12L);
  EXPECT_NEAR(a.largest, 2, 1e-12L);
}

TEST_F(ImpulseResponsePlot, AnUnstableResponseSaturatesInsteadOfOverflowing) {
  system(1, {}, {{3, 0}});
  const graphics::impulse_response r = graphics::compute_impulse_response(sys.current);
  EXPECT_TRUE(std::isfinite(r.largest));
  EXPECT_EQ(static_cast<long double>(r.h[511]), static_cast<long double>(common::real6::largest()));
}

TEST_F(ImpulseResponsePlot, TheAutomaticEndFollowsTheLargestPoleModulus) {
  struct end_case {
    std::vector<std::complex<long double>> zeros, poles;
    std::int32_t end;
  };
  const end_case cases[] = {
      {{}, {}, 5},                                  // a pure gain: nnum + 5
      {{{0.5L, 0}, {-0.5L, 0}}, {}, 7},            // FIR of two zeros (nnum 2)
      {{{0.5L, 0}}, {{0, 0}}, 6},                   // a pole at the origin feeds nothing back
      {{}, {{0.9L, 0}}, 44},                        // nearest(-4.61 / ln 0.9) = nearest(43.75)
      {{}, {{0.5L, 0}, {0.99L, 0}}, 459},           // the slowest mode counts
      {{}, {{0, 0.9L}, {0, -0.9L}}, 44},            // a complex pair by its modulus
      {{}, {{-1, 0}}, 511},                         // on the unit circle it never decays
      {{}, {{1.5L, 0}}, 11},                        // growing: a hundredfold at nearest(11.37)
      {{}, {{1.0001L, 0}}, 511},                    // growing slowly: at most 511
  };
  for (const end_case& c : cases) {
    system(1, c.zeros, c.poles);
    EXPECT_EQ(graphics::automatic_response_end(sys.current), c.end) << c.poles.size() << " " << c.zeros.size();
  }
}

TEST_F(ImpulseResponsePlot, TheRangeTakesTheDefinedLimitsOrTheLargestAutomaticEnd) {
  system(1, {}, {{0.9L, 0}});
  systems::tipo_ficha_filtro gain = sys.current;
  gain.npolos = 0;
  gain.nden = 0;
  const systems::tipo_ficha_filtro* const both[] = {&sys.current, &gain};
  struct range_case {
    std::int32_t ini, fin;
    std::int32_t first, last;
  };
  const range_case cases[] = {
      {-1, -1, 0, 44}, {10, -1, 10, 44}, {50, -1, 50, 51}, {511, -1, 511, 512}, {3, 20, 3, 20}, {-1, 512, 0, 512},
  };
  for (const range_case& c : cases) {
    systems::tipo_ficha_filtro limits = sys.current;
    limits.Rpta_Imp_Ini = c.ini;
    limits.Rpta_Imp_Fin = c.fin;
    const graphics::response_range r = graphics::impulse_response_range(limits, both);
    EXPECT_EQ(r.n_first, c.first) << c.ini << " " << c.fin;
    EXPECT_EQ(r.n_last, c.last) << c.ini << " " << c.fin;
  }
}

// A gain of 2 with Rpta_Imp_Fin undefined: h[0] .. h[5], 111 columns apart; the range 0 .. 2.2
// gives 175 rows a unit, so h[0] reaches row 83 and the others stay on the zero row.
TEST_F(ImpulseResponsePlot, APureGainPlotsOneStemOfHeightKAndFiveOfHeightZero) {
  system(2, {}, {});
  run(item_impulse_response, "q");
  for (int y = 83; y < y_bottom; y += 50) EXPECT_EQ(pixel(x_left, y), 1) << y;
  EXPECT_EQ(pixel(x_left, 83), 1);
  EXPECT_EQ(pixel(x_left, 82), 4);  // the frame's edge above the stem
  for (const int x : {175, 286, 397, 508, x_right}) {
    EXPECT_EQ(pixel(x, y_bottom), 1) << x;
    EXPECT_NE(pixel(x, y_bottom - 1), 1) << x;
  }
  EXPECT_EQ(static_cast<std::int32_t>(sys.current.Rpta_Imp_Ini), -1);
  EXPECT_EQ(static_cast<std::int32_t>(sys.current.Rpta_Imp_Fin), -1);
  EXPECT_EQ(redraws, 1);
  EXPECT_FALSE(state.graphics_active);
}

// The pole at 0.9 ends the plot at n = 44 (12.61 columns a sample): h[1] = 1 is 350 rows high
// at column 77, h[43] = 0.9^42 four rows at column 606.
TEST_F(ImpulseResponsePlot, APoleAtNineTenthsPlotsUpToFortyFour) {
  system(1, {}, {{0.9L, 0}});
  run(item_impulse_response, "q");
  EXPECT_EQ(pixel(77, y_bottom - 350), 1);
  EXPECT_NE(pixel(77, y_bottom - 351), 1);
  EXPECT_EQ(pixel(606, y_bottom - 4), 1);
  EXPECT_NE(pixel(606, y_bottom - 5), 1);
  EXPECT_NE(pixel(64, y_bottom - 1), 1);  // h[0] = 0
}

TEST_F(ImpulseResponsePlot, DefinedLimitsAreUsedAndKept) {
  system(1, {}, {{0.9L, 0}});
  sys.current.Rpta_Imp_Ini = 1;
  sys.current.Rpta_Imp_Fin = 6;
  run(item_impulse_response, "q");
  // Five steps of 111 columns: h[1] = 1 at the left edge, h[6] = 0.9^5 at the right.
  EXPECT_EQ(pixel(x_left, y_bottom - 350), 1);
  EXPECT_EQ(pixel(x_right, y_bottom - static_cast<int>(std::nearbyint(std::pow(0.9L, 5) * 350))), 1);
  EXPECT_EQ(static_cast<std::int32_t>(sys.current.Rpta_Imp_Ini), 1);
  EXPECT_EQ(static_cast<std::int32_t>(sys.current.Rpta_Imp_Fin), 6);
}

TEST_F(ImpulseResponsePlot, AnEscapeWaitingStopsTheStemsAndEndsThePlot) {
  system(2, {}, {});
  run(item_impulse_response, "<Esc>");
  EXPECT_NE(pixel(x_left, 200), 1);
  EXPECT_FALSE(state.graphics_active);
}

TEST_F(ImpulseResponsePlot, AnEmptyRangeIsRefusedBeforeAnythingIsDrawn) {
  system(2, {}, {});
  sys.current.Rpta_Imp_Ini = -1;
  sys.current.Rpta_Imp_Fin = 0;  // the start, undefined, is 0 as well
  run_until_keys_end(item_impulse_response, "");
  EXPECT_TRUE(screen_holds(common::utf8_to_cp437("Límites incorrectos o secuencia indefinida")));
  EXPECT_FALSE(state.graphics_active);
}

// An undefined start counts as 0 and an undefined end reaches at most 512, so a range must
// fit between them.
TEST(ImpulseResponseRefusal, ARangeMustHoldTwoSamplesWithinZeroTo512) {
  struct refusal_case {
    std::int32_t first, last;
    bool refused;
  };
  const refusal_case cases[] = {
      {-1, 0, true}, {-1, 1, false}, {511, -1, false}, {512, -1, true}, {0, 512, false}, {-5, -1, false},
  };
  for (const refusal_case& c : cases) {
    systems::tipo_ficha_filtro r = systems::initial_system();
    r.ok = 1;
    r.Rpta_Imp_Ini = c.first;
    r.Rpta_Imp_Fin = c.last;
    EXPECT_EQ(graphics::plot_refusal(r, item_impulse_response).has_value(), c.refused) << c.first << " " << c.last;
  }
}

}  // namespace
}  // namespace graphics_test
