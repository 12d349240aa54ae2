/*
 * Tests the kernel's circles, ellipses, bars, clearing and clipping by reading the pixels back
 * from a 640 x 480 screen. Small shapes are compared pixel by pixel, large ones by their
 * properties: symmetry, neighbouring pixels and distance from the true curve. Since lit() scans
 * the whole screen, loops that draw several visible shapes clear the area before each one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "graphics/kernel/kernel_fixture.h"

namespace graphics_test {
namespace {

using ShapeTest = KernelTest;

// Moves the centre to 0, 0 so that the result can be compared with a table of offsets; both sides
// must be sorted, as vectors compare in order.
points offsets_from(const points& p, int cx, int cy) {
  points out;
  for (const auto& [x, y] : p) out.emplace_back(x - cx, y - cy);
  return sorted(out);
}

TEST_F(ShapeTest, SmallCirclesHaveTheirMidpointPixels) {
  struct row {
    int radius;
    points offsets;
  };
  const row rows[] = {
      {0, {{0, 0}}},
      {1, {{0, -1}, {-1, 0}, {1, 0}, {0, 1}}},
      {2, {{-1, -2}, {0, -2}, {1, -2}, {-2, -1}, {2, -1}, {-2, 0}, {2, 0},
           {-2, 1}, {2, 1}, {-1, 2}, {0, 2}, {1, 2}}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.radius);
    kernel.clear_area(0, 0, 50, 50);
    kernel.draw_circle(20, 20, r.radius, 3);
    EXPECT_EQ(offsets_from(lit(), 20, 20), sorted(r.offsets));
  }
}

// A larger circle: a closed ring, symmetric in both axes and the diagonal, every pixel within
// half a pixel of the true radius.
TEST_F(ShapeTest, CirclesAreClosedSymmetricRings) {
  // Even radius 150 fits: around y = 240 it spans 90 to 390, so the screen edge cuts no ring open.
  for (int radius : {3, 5, 10, 37, 150}) {
    SCOPED_TRACE(radius);
    kernel.clear_area(0, 0, 639, 479);
    kernel.draw_circle(300, 240, radius, 2);
    const points ring = offsets_from(lit(), 300, 240);
    const std::set<point> on(ring.begin(), ring.end());
    for (const auto& [x, y] : ring) {
      EXPECT_TRUE(on.count({-x, y}) && on.count({x, -y}) && on.count({y, x})) << x << "," << y;
      // The 1e-9 only absorbs rounding in hypot.
      EXPECT_LT(std::abs(std::hypot(x, y) - radius), 0.5 + 1e-9) << x << "," << y;
      int neighbours = 0;
      for (int ddx = -1; ddx <= 1; ++ddx)
        for (int ddy = -1; ddy <= 1; ++ddy)
          if ((ddx != 0 || ddy != 0) && on.count({x + ddx, y + ddy})) ++neighbours;
      // Diagonal neighbours count. A loose end of the ring would have just one.
      EXPECT_GE(neighbours, 2) << x << "," << y;
    }
  }
}

TEST_F(ShapeTest, XorCircleDrawsEachPixelOnce) {
  state.write_mode = graphics::write_xor;
  kernel.draw_circle(20, 20, 6, 5);
  // These four points lie on the axes, where mirrored arcs meet. Plotting one of them twice would
  // XOR it back to 0.
  EXPECT_EQ(colours_at({{20, 14}, {20, 26}, {14, 20}, {26, 20}}), (std::vector<int>{5, 5, 5, 5}));
  kernel.draw_circle(20, 20, 6, 5);
  EXPECT_TRUE(lit().empty());
}

TEST_F(ShapeTest, PixelsAndCirclesStayInsideTheClip) {
  kernel.set_clip(20, 0, 639, 479);
  // The centre sits on the clip's left edge, so the left half is cut off while the top point at
  // 20, 12 remains: the edge column itself belongs to the clip.
  kernel.draw_circle(20, 20, 8, 1);
  kernel.put_pixel(19, 5, 1);
  kernel.put_pixel(-1, -1, 1);
  for (const auto& [x, y] : lit()) EXPECT_GE(x, 20);
  EXPECT_EQ(kernel.get_pixel(20, 12), 1);
  EXPECT_EQ(kernel.get_pixel(28, 20), 1);
}

// Rings far larger than the screen: one that misses the clip draws nothing, one whose
// centre lies far off screen draws the arc that crosses it, each pixel near the true ring.
TEST_F(ShapeTest, HugeCirclesDrawOnlyWhatTheClipShows) {
  kernel.draw_circle(320, 240, 2000000000, 1);
  kernel.draw_circle(-2000000000, 240, 5, 1);
  // The rightmost point is min + max = -1, one column left of the screen. Even 0 minus this centre
  // does not fit an int, so the kernel must not work out such distances in int.
  kernel.draw_circle(std::numeric_limits<int>::min(), 240, std::numeric_limits<int>::max(), 1);
  EXPECT_TRUE(lit().empty());
  // The top of the ring is at 20240 - 20000 = 240, so only a shallow arc crosses the screen,
  // sinking by about 2.6 rows at its ends.
  const int cy = 240 + 20000, radius = 20000;
  kernel.draw_circle(320, cy, radius, 1);
  const points arc = lit();
  ASSERT_FALSE(arc.empty());
  for (const auto& [x, y] : arc) EXPECT_LT(std::abs(std::hypot(x - 320.0, y - cy) - radius), 0.5 + 1e-9) << x;
  EXPECT_EQ(kernel.get_pixel(320, 240), 1);
}

// Ellipses of any size: an outline that encloses the screen draws nothing (the radii that
// once stepped round the ring for ever among them), a visible one is a closed dashed-able
// ring of neighbouring pixels, each near the true curve.
TEST_F(ShapeTest, EllipsesAreBoundedByTheScreenNotByTheirRadii) {
  for (const long double r : {1e4L, 1e30L, 1e4000L, std::numeric_limits<long double>::infinity()}) {
    kernel.draw_ellipse(320, 240, r, r * 1.1L, 1);
    EXPECT_TRUE(lit().empty()) << static_cast<double>(r);
  }
  // Comparisons with NaN are false, so a size test written the wrong way round would let this
  // radius through.
  kernel.draw_ellipse(320, 240, std::numeric_limits<long double>::quiet_NaN(), 5, 1);
  EXPECT_TRUE(lit().empty());

  struct ring {
    int cx, cy;
    long double rx, ry;
  };
  // The last ring has its top at 30240 - 30000.5 = 239.5, between two pixel rows, and just an arc
  // of it is visible.
  for (const ring& e : {ring{320, 240, 200, 100}, ring{320, 240, 3, 3}, ring{320, 240 + 30000, 30000, 30000.5L}}) {
    SCOPED_TRACE(static_cast<double>(e.rx));
    kernel.clear_area(0, 0, 639, 479);
    kernel.draw_ellipse(e.cx, e.cy, e.rx, e.ry, 2);
    const points outline = lit();
    ASSERT_FALSE(outline.empty());
    const std::set<point> on(outline.begin(), outline.end());
    for (const auto& [x, y] : outline) {
      // Scaled so that the true curve has length 1. For radii 200 and 100, a pixel one row above
      // the top has v = -1.01, and 0.01 x 100 gives a distance of 1.
      const long double u = (x - e.cx) / e.rx, v = (y - e.cy) / e.ry;
      // Within a pixel of the curve, measured along the normal.
      EXPECT_LT(std::fabs(std::sqrt(u * u + v * v) - 1) * std::min(e.rx, e.ry), 1.01L) << x << "," << y;
    }
  }
  // The small ring is closed: every pixel has two neighbours.
  kernel.clear_area(0, 0, 639, 479);
  kernel.draw_ellipse(320, 240, 200, 100, 2);
  const points outline = lit();
  const std::set<point> on(outline.begin(), outline.end());
  for (const auto& [x, y] : outline) {
    int neighbours = 0;
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if ((dx != 0 || dy != 0) && on.count({x + dx, y + dy})) ++neighbours;
    EXPECT_GE(neighbours, 2) << x << "," << y;
  }
}

TEST_F(ShapeTest, FillBarCoversItsRectangleLimitedToTheScreen) {
  struct row {
    int x1, y1, x2, y2;
    int left, top, right, bottom;
  };
  // The rows cover plain corners, swapped corners, bars cut by the top left and bottom right of
  // the screen, and a single pixel.
  const row rows[] = {
      {2, 1, 5, 4, 2, 1, 5, 4},
      {5, 4, 2, 1, 2, 1, 5, 4},
      {-5, -5, 2, 2, 0, 0, 2, 2},
      {630, 470, 700, 500, 630, 470, 639, 479},
      {3, 3, 3, 3, 3, 3, 3, 3},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(std::to_string(r.x1) + "," + std::to_string(r.y1));
    kernel.clear_area(0, 0, 639, 479);
    // If the bar obeyed this clip, at most four pixels would be left of it.
    kernel.set_clip(0, 0, 1, 1);  // a bar is not clipped
    kernel.fill_bar(r.x1, r.y1, r.x2, r.y2, 12);
    kernel.restore_clip();
    points expected;
    for (int y = r.top; y <= r.bottom; ++y)
      for (int x = r.left; x <= r.right; ++x) expected.emplace_back(x, y);
    EXPECT_EQ(lit(), expected);
    EXPECT_EQ(kernel.get_pixel(r.left, r.top), 12);
  }
}

TEST_F(ShapeTest, BarsHonourTheWriteModeOnColourCardsOnly) {
  state.write_mode = graphics::write_xor;
  kernel.fill_bar(0, 0, 3, 3, 6);
  kernel.fill_bar(2, 2, 5, 5, 6);
  // Pixel 2, 2 lies in both bars, and 6 XOR 6 is 0; the other two lie in one bar each.
  EXPECT_EQ(colours_at({{0, 0}, {2, 2}, {5, 5}}), (std::vector<int>{6, 0, 6}));

  // The fixture's own kernel is already open on card 4, so the monochrome card gets a separate
  // machine and state.
  test_support::HeadlessMachine mono;
  graphics::graphics_state mono_state;
  graphics::Kernel mono_kernel(mono.machine, mono_state);
  mono_kernel.open_graphics(6);
  mono_state.write_mode = graphics::write_xor;
  mono_kernel.fill_bar(0, 0, 3, 3, 1);
  mono_kernel.fill_bar(2, 2, 5, 5, 1);
  // XOR would have turned the overlap to 0; here the second bar replaces it.
  EXPECT_EQ(mono_kernel.get_pixel(2, 2), 1);
}

TEST_F(ShapeTest, ClearAreaBlanksInReplaceModeAndKeepsTheWriteMode) {
  kernel.fill_bar(0, 0, 9, 9, 7);
  // OR-ing colour 0 would leave the 7s standing, so the area goes blank only if clearing sets the
  // write mode aside.
  state.write_mode = graphics::write_or;
  kernel.clear_area(2, 2, 7, 7);
  EXPECT_EQ(state.write_mode, graphics::write_or);
  // Both edges are included: 2 to 7 is six columns by six rows.
  EXPECT_EQ(lit().size(), 100u - 36u);
  EXPECT_EQ(kernel.get_pixel(2, 2), 0);
  EXPECT_EQ(kernel.get_pixel(1, 1), 7);
}

TEST_F(ShapeTest, SetClipIsLimitedToTheScreenAndRestoreClipGoesBack) {
  // Top and bottom come in swapped: 700 and 2 are put in order, then 700 is cut to 479, while -3
  // and 900 become 0 and 639.
  kernel.set_clip(-3, 700, 900, 2);
  EXPECT_EQ((std::vector<int>{state.clip.left, state.clip.top, state.clip.right, state.clip.bottom}),
            (std::vector<int>{0, 2, 639, 479}));
  kernel.set_clip(10, 10, 20, 20);
  kernel.set_clip(0, 0, 5, 5);
  // Goes back to the clip in force before the latest set_clip, not to the full screen.
  kernel.restore_clip();
  EXPECT_EQ((std::vector<int>{state.clip.left, state.clip.top, state.clip.right, state.clip.bottom}),
            (std::vector<int>{10, 10, 20, 20}));
  // Columns 10 to 20 survive the clip, 11 pixels.
  kernel.draw_line(0, 15, 30, 15, 1);
  EXPECT_EQ(lit().size(), 11u);
}

TEST_F(ShapeTest, NothingIsDrawnAfterCloseGraphics) {
  kernel.close_graphics();
  kernel.draw_line(0, 0, 10, 10, 1);
  kernel.fill_bar(0, 0, 10, 10, 1);
  kernel.draw_circle(20, 20, 5, 1);
  // lit() reads the framebuffer directly, so it still works with the kernel closed.
  EXPECT_TRUE(lit().empty());
}

}  // namespace
}  // namespace graphics_test
