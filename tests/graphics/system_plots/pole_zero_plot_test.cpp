#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <optional>
#include <vector>

#include "graphics/kernel/graphics_text.h"
#include "graphics/system_plots/frequency_frame.h"
#include "graphics/system_plots/pole_zero_plot.h"
#include "graphics/system_plots/system_plot_fixture.h"
#include "graphics/system_plots/system_plot_text.h"

namespace graphics_test {
namespace {

using graphics::item_pole_zero;

// Card 4 with semieje 1: 220 rows and 202.5 columns a unit, the origin at (336, 240).
constexpr int origin_x = 336, origin_y = 240;
// The diagram throws waiting keys away before it offers the cursor; a key script hands over
// its next key only once the screen dump before it has been written.
constexpr const char* kept_key = "<screen>q";

class PoleZeroPlot : public SystemPlotTest {};

TEST_F(PoleZeroPlot, TheSemiAxisComesFromSemiejeOrTheRootsWithAMargin) {
  struct axis_case {
    long double semieje;
    std::vector<std::complex<long double>> zeros, poles;
    long double semi_axis;
  };
  const axis_case cases[] = {
      {-1, {}, {{1.5L, 0}}, 1.35L},                    // 6/5 * 3/4 * 1.5
      {-1, {{0.3L, 0.8L}, {0.3L, -0.8L}}, {{0.5L, 0}}, 0.96L},  // 6/5 * 0.8
      {-1, {}, {}, 1},                                 // nothing to show: 1
      {-1, {}, {{0, 0}}, 1},
      {2, {}, {{5, 0}}, 2},                            // a defined semieje, exactly
      {0, {}, {{0.5L, 0}}, 1},
  };
  for (const axis_case& c : cases) {
    given(1, c.zeros, c.poles);
    sys.current.semieje = c.semieje;
    const systems::tipo_ficha_filtro* const current[] = {&sys.current};
    EXPECT_NEAR(graphics::semi_axis_of(sys.current, current), c.semi_axis, 1e-11L) << c.semieje;
  }
  // Over several systems the largest root counts.
  given(1, {}, {{0.5L, 0}});
  sys.current.semieje = -1;
  systems::tipo_ficha_filtro other = sys.current;
  other.polos[0] = {0, 2};
  const systems::tipo_ficha_filtro* const both[] = {&sys.current, &other};
  EXPECT_NEAR(graphics::semi_axis_of(sys.current, both), 2.4L, 1e-11L);
}

TEST_F(PoleZeroPlot, TheDiagramGeometryKeepsTheUnitCircleRound) {
  const graphics::pole_zero_geometry g = graphics::pole_zero_geometry_of(1.35L, 640, 480);
  EXPECT_NEAR(g.y_scale, 440 / 2.7L, 1e-12L);
  EXPECT_NEAR(g.x_scale, 540 * 3 / (8 * 1.35L), 1e-12L);
  EXPECT_EQ(g.origin_x, origin_x);
  EXPECT_EQ(g.origin_y, origin_y);
  EXPECT_EQ(g.semi_axis, 1.35L);
}

// A pole at 0.5 is a cross at (437, 240); a zero at 0.5 + 0.5j a circle of radius 6 around
// (437, 130) with its centre point.
TEST_F(PoleZeroPlot, PolesAreCrossesAndZerosCirclesAtTheirPixels) {
  given(1, {{0.5L, 0.5L}}, {{0.5L, 0}});
  sys.current.semieje = 1;
  run(item_pole_zero, kept_key);
  for (int d = -10; d <= 10; ++d) {
    EXPECT_EQ(pixel(437 + d, 240), 1) << d;
    EXPECT_EQ(pixel(437, 240 + d), 1) << d;
  }
  EXPECT_NE(pixel(448, 240), 1);
  EXPECT_NE(pixel(437, 251), 1);
  for (const auto& [x, y] : {std::pair{443, 130}, std::pair{431, 130}, std::pair{437, 124}, std::pair{437, 136},
                             std::pair{437, 130}})
    EXPECT_EQ(pixel(x, y), 1) << x << " " << y;
  EXPECT_NE(pixel(440, 130), 1);
  EXPECT_NE(pixel(437, 127), 1);
  EXPECT_FALSE(state.graphics_active);
  EXPECT_EQ(redraws, 1);
}

TEST_F(PoleZeroPlot, TheAxesAndTheDashedUnitCircleAreDrawn) {
  given(1, {}, {});
  sys.current.semieje = 1;
  run(item_pole_zero, kept_key);
  // The axes in the grid colour, from (66, 240) to (606, 240) and (336, 20) to (336, 460).
  for (const int x : {66, 200, 500, 606}) EXPECT_EQ(pixel(x, origin_y), 3) << x;
  for (const int y : {100, 300, 459}) EXPECT_EQ(pixel(origin_x, y), 3) << y;
  // The lower right quarter of the unit circle away from the axes: dashes of the axis colour.
  int inked = 0, total = 0;
  for (long double t = 0.15L; t < 1.4L; t += 0.004L) {
    const int x = origin_x + static_cast<int>(std::nearbyint(202.5L * std::cos(t)));
    const int y = origin_y + static_cast<int>(std::nearbyint(220 * std::sin(t)));
    ++total;
    if (pixel(x, y) == 4) ++inked;
  }
  EXPECT_GT(inked, total * 3 / 10);
  EXPECT_LT(inked, total * 7 / 10);
}

// A tick value that is zero but for rounding is zero; every other value stays as computed.
TEST(TickValues, AValueZeroButForRoundingIsZero) {
  const long double half_width = 4 * 1.35L / 3;  // a zero at 1.5: R = 1.35
  const struct {
    long double from, to;
    int i, count;
    long double value;
  } cases[] = {
      {-half_width, half_width, 5, 10, 0},
      {-1.35L, 1.35L, 5, 10, 0},
      {-0.5L, 0.5L, 10, 20, 0},
      {-half_width, half_width, 4, 10, -half_width + 2 * half_width * 4 / 10},
      {0, 0.5L, 0, 10, 0},
      {1e-20L, 2e-20L, 0, 10, 1e-20L},  // a tiny scale keeps its tiny values
      {0.1L, 0.3L, 3, 10, 0.1L + 0.2L * 3 / 10},
  };
  for (const auto& c : cases) EXPECT_EQ(graphics::tick_value(c.from, c.to, c.i, c.count), c.value) << c.from << " " << c.i;
  EXPECT_EQ(graphics::exponent_form(graphics::tick_value(-half_width, half_width, 5, 10), 1), "0.0E+00");
}

// Pixels of colour 4 (the labels' and the frame's) in a box of the screen.
std::vector<bool> ink_of(const common::Framebuffer& fb, int x0, int y0, int x1, int y1) {
  std::vector<bool> ink;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) ink.push_back(fb.pixel(x, y) == 4);
  return ink;
}

// With a zero at 1.5 the middle label under the diagram reads 0.0E+00, drawn as that text.
TEST_F(PoleZeroPlot, TheMiddleLabelOfASymmetricScaleReadsZero) {
  given(1, {{1.5L, 0}}, {});
  run(item_pole_zero, kept_key);
  const int x = 5 * 54 + 42, y = 480 - 13;
  const std::vector<bool> drawn = ink_of(hm.machine.framebuffer, x, y, x + 52, 479);
  test_support::HeadlessMachine alone;
  graphics::graphics_state fresh;
  graphics::Kernel kernel(alone.machine, fresh);
  kernel.open_graphics(4);
  fresh.drawing_colour = 4;
  graphics::draw_text(kernel, x, y, "0.0E+00");
  EXPECT_EQ(drawn, ink_of(alone.machine.framebuffer, x, y, x + 52, 479));
  EXPECT_NE(std::count(drawn.begin(), drawn.end(), true), 0);
}

// The frame's right edge lies at column 606, its ticks reach 610: the right-hand labels stand
// inside the frame, two columns clear of its line, and nothing is written beyond the ticks.
TEST_F(PoleZeroPlot, TheRightLabelsKeepClearOfTheFrameLine) {
  given(1, {{0.5L, 0}}, {{0.9L, 0}});
  sys.current.semieje = 1;
  run(item_pole_zero, kept_key);
  int label_ink = 0;
  for (int y = 12; y < 460; ++y) {
    if (y == 20) continue;  // the frame's top edge
    for (const int x : {604, 605}) EXPECT_NE(pixel(x, y), 4) << x << "," << y;
    for (int x = 611; x < 640; ++x) EXPECT_NE(pixel(x, y), 4) << x << "," << y;
    for (int x = 550; x < 604; ++x) label_ink += pixel(x, y) == 4;
  }
  EXPECT_GT(label_ink, 11 * 20);  // eleven labels
}

TEST_F(PoleZeroPlot, RootsFarOutsideTheScreenAreLeftOut) {
  given(1, {{1e30L, 0}}, {{0, -1e30L}, {3, 0}});
  sys.current.semieje = 1;
  run(item_pole_zero, kept_key);
  EXPECT_FALSE(state.graphics_active);
}

// A tiny semi-axis makes the unit circle millions of pixels wide: the diagram is drawn and
// closed all the same (once it stepped round that circle for minutes, or for ever).
TEST_F(PoleZeroPlot, ATinySemiAxisStillDrawsTheDiagram) {
  for (const long double semieje : {1e-4L, 1e-30L, 3e-39L}) {
    SCOPED_TRACE(static_cast<double>(semieje));
    given(1, {}, {{0.5L, 0}});
    sys.current.semieje = semieje;
    run(item_pole_zero, kept_key);
    EXPECT_FALSE(state.graphics_active);
  }
  // Roots all tiny choose such a semi-axis themselves.
  given(1, {{1e-30L, 0}}, {{0, 1e-31L}});
  sys.current.semieje = -1;
  run(item_pole_zero, kept_key);
  EXPECT_FALSE(state.graphics_active);
}

// C calls up the cursor: the radius vector of magnitude 1 along the real axis, drawn in XOR
// over the axis (3 ^ 5), from the diagram's origin to 202 or 203 columns right of it.
TEST_F(PoleZeroPlot, TheCursorStartsAtTheDiagramsOrigin) {
  given(1, {}, {{0.5L, 0.5L}});
  sys.current.semieje = 1;
  run_until_keys_end(item_pole_zero, "<screen>c");
  for (const int x : {origin_x + 20, origin_x + 90, origin_x + 200}) EXPECT_EQ(pixel(x, origin_y), 3 ^ 5) << x;
  EXPECT_EQ(pixel(origin_x + 210, origin_y), 3);
}

}  // namespace
}  // namespace graphics_test
