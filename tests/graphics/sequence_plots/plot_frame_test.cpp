#include "graphics/sequence_plots/plot_frame.h"

#include <gtest/gtest.h>

#include <set>

#include "graphics/kernel/kernel_fixture.h"

namespace {

using graphics::plot_panel;
using graphics::plot_range;

TEST(PanelGeometry, RectanglesPerScreenAndPanel) {
  struct row {
    int width, height, panels, which;
    int x_left, x_right, y_top, y_bottom;
  };
  const row rows[] = {
      {640, 480, 1, 1, 64, 619, 48, 433},
      {640, 480, 2, 1, 64, 619, 14, 210},
      {640, 480, 2, 2, 64, 619, 254, 450},
      {800, 600, 1, 1, 80, 774, 60, 541},
      {720, 340, 1, 1, 72, 696, 34, 307},
      {640, 200, 2, 1, 64, 619, 0, 84},
      {640, 200, 2, 2, 64, 619, 100, 184},
      {640, 350, 2, 2, 64, 619, 182, 327},
  };
  for (const row& r : rows) {
    const plot_panel p = graphics::panel_rectangle(r.width, r.height, r.panels, r.which);
    EXPECT_EQ((std::vector<int>{p.x_left, p.x_right, p.y_top, p.y_bottom}),
              (std::vector<int>{r.x_left, r.x_right, r.y_top, r.y_bottom}))
        << r.width << "x" << r.height << " panel " << r.which << " of " << r.panels;
  }
}

TEST(PanelGeometry, ScalesPerSampleAndPerDivision) {
  plot_panel p = graphics::panel_rectangle(640, 480, 1, 1);
  graphics::set_panel_scales(p, -500, 500);
  EXPECT_NEAR(static_cast<double>(p.x_scale), 0.555, 1e-9);
  EXPECT_NEAR(static_cast<double>(p.y_step), 19.25, 1e-12);
  graphics::set_panel_scales(p, 3, 8);
  EXPECT_NEAR(static_cast<double>(p.x_scale), 111.0, 1e-9);
}

TEST(SampleTicks, MajorAndMinorSteps) {
  struct row {
    std::int32_t samples;
    long double x_scale;
    std::int32_t major, minor;
  };
  const row rows[] = {
      {1000, 0.555L, 100, 25},      // halves to 12.5, which does not divide 100, back to 25
      {5, 111.0L, 1, 1},            // every sample a labelled tick
      {9, 61.6L, 1, 1},             // fewer than 10 steps still label each one
      {20, 27.75L, 2, 1},           // halving stops at one sample
      {100, 5.55L, 10, 1},          // 1.25 would be under 5 pixels: stops, cut to 1
      {1024, 555.0L / 1024, 102, 51},  // 12 and 25 do not divide 102
      {300, 555.0L / 300, 30, 3},   // 3.75 cut to 3, which divides 30
  };
  for (const row& r : rows) {
    const graphics::sample_steps s = graphics::sample_tick_steps(r.samples, r.x_scale);
    EXPECT_EQ(s.major, r.major) << r.samples << " samples";
    EXPECT_EQ(s.minor, r.minor) << r.samples << " samples";
  }
}

TEST(ValueAxis, ZeroRowAndEmptyRange) {
  const plot_panel p = graphics::panel_rectangle(640, 480, 1, 1);  // rows 48..433
  struct row {
    long double plot_max, plot_min;
    long double widened_max, widened_min;
    int y_zero;
  };
  const row rows[] = {
      {0, 0, 1, -1, 240},  // 240.5 rounds to even
      {1, 0, 1, 0, 433},
      {0, -3, 0, -3, 48},
      {3, -1, 3, -1, 337},  // 48 + 385 * 0.75 = 336.75
      {5, 5, 1, -1, 240},
  };
  for (const row& r : rows) {
    plot_range range{r.plot_max, r.plot_min};
    graphics::widen_empty_range(range);
    EXPECT_EQ(range.plot_max, r.widened_max);
    EXPECT_EQ(range.plot_min, r.widened_min);
    EXPECT_EQ(graphics::zero_row(p, range), r.y_zero) << r.plot_max << " .. " << r.plot_min;
  }
}

TEST(ValueAxis, LabelForms) {
  struct row {
    long double value, magnitude;
    int width;
    const char* label;
  };
  const row rows[] = {
      {0, 0, 7, " 0.0E+00"},  // zero is not above 0.00001: exponent form
      {0.05L, 0.05L, 7, " 0.05000"},
      {-0.05L, 0.05L, 8, " -0.05000"},
      {2.5L, 2.5L, 7, " 2.50000"},
      {150, 150, 7, " 150.000"},
      {0.00001L, 0.00001L, 7, " 1.0E-05"},
      {-0.00002L, 0.00002L, 8, " -0.00002"},
      {10000000, 10000000, 7, " 1.0E+07"},
      {-20000000, 20000000, 8, " -2.0E+07"},
  };
  for (const row& r : rows) EXPECT_EQ(graphics::value_label(r.value, r.magnitude, r.width), r.label);
}

class PlotFrameTest : public graphics_test::KernelTest {
 protected:
  static constexpr std::uint8_t grid = 1;
  static constexpr std::uint8_t axis = 2;

  // Draws panel `which` of `panels` on the open card with the test's colours.
  void draw(std::int32_t n_first, std::int32_t n_last, plot_range range, int panels = 1, int which = 1,
            std::function<bool()> stop = [] { return false; }) {
    graphics::frame_hooks hooks;
    hooks.prepare_colours = [](plot_panel& p, int) {
      p.grid_colour = grid;
      p.axis_colour = axis;
    };
    hooks.stop = std::move(stop);
    graphics::draw_panel_frame(kernel, 4, panel, range, n_first, n_last, panels, which, hooks);
    widened = range;
  }
  // Columns between x_from and x_to lit on a row, and rows between y_from and y_to lit on a column.
  std::vector<int> columns_lit(int y, int x_from, int x_to) const {
    std::vector<int> found;
    for (int x = x_from; x <= x_to; ++x)
      if (hm.machine.framebuffer.pixel(x, y) != 0) found.push_back(x);
    return found;
  }
  bool any_lit(int x1, int y1, int x2, int y2) const {
    for (int y = y1; y <= y2; ++y)
      if (!columns_lit(y, x1, x2).empty()) return true;
    return false;
  }
  std::vector<int> rows_lit(int x, int y_from, int y_to) const {
    std::vector<int> found;
    for (int y = y_from; y <= y_to; ++y)
      if (hm.machine.framebuffer.pixel(x, y) != 0) found.push_back(y);
    return found;
  }

  plot_panel panel;
  plot_range widened;
};

// 1000 samples on 640 pixels: long ticks every 100 samples, short ones every 25.
TEST_F(PlotFrameTest, ThousandSampleAxis) {
  draw(0, 1000, {1, 0});
  ASSERT_EQ(panel.y_bottom, 433);
  // Within the frame's columns (the zero label lies left of it).
  const std::vector<int> long_ticks = columns_lit(437, 64, 639);  // y_bottom + 4: long ticks only
  const std::vector<int> all_ticks = columns_lit(435, 64, 639);   // y_bottom + 2: both kinds
  EXPECT_EQ(long_ticks.size(), 11u);
  EXPECT_EQ(all_ticks.size(), 41u);
  EXPECT_EQ(long_ticks.front(), 64);
  EXPECT_EQ(long_ticks.back(), 619);
  // k = 25 and 75 carry short ticks (3 rows), k = 200 a long one (5 rows), k = 10 none.
  EXPECT_EQ(rows_lit(78, 434, 440), (std::vector<int>{434, 435, 436}));
  EXPECT_EQ(rows_lit(106, 434, 440), (std::vector<int>{434, 435, 436}));
  EXPECT_EQ(rows_lit(175, 434, 440), (std::vector<int>{434, 435, 436, 437, 438}));
  EXPECT_TRUE(rows_lit(70, 434, 440).empty());
  // The grid line at sample 200 runs upwards from the bottom edge with the AA00h dots.
  // (row 414 is the first value grid line, crossing it.)
  EXPECT_EQ(rows_lit(175, 415, 432), (std::vector<int>{415, 417, 427, 429, 431}));
  EXPECT_EQ(hm.machine.framebuffer.pixel(175, 429), grid);
  // The first and last label columns carry no grid line.
  EXPECT_TRUE(rows_lit(65, 418, 432).empty());
  // Labels below the ticks at every long tick: something drawn under 200, nothing under 250.
  EXPECT_TRUE(any_lit(175, 441, 190, 452));
  EXPECT_FALSE(any_lit(203, 441, 215, 452));
}

TEST_F(PlotFrameTest, ZeroMinimumDrawsOnlyTheUpperHalf) {
  draw(0, 1000, {1, 0});
  EXPECT_EQ(panel.y_zero, panel.y_bottom);
  const std::vector<int> ticks = rows_lit(62, 0, 479);
  ASSERT_EQ(ticks.size(), 21u);
  EXPECT_EQ(ticks.front(), 48);
  EXPECT_EQ(ticks.back(), 433);
  // Grid rows for i = 1..19 only, A00Ah: dots at 65, 67, 77 and 79 from x_left + 1.
  std::set<int> grid_rows;
  for (int y = panel.y_top + 1; y < panel.y_bottom; ++y)
    if (hm.machine.framebuffer.pixel(65, y) == grid) grid_rows.insert(y);
  EXPECT_EQ(grid_rows.size(), 19u);
  EXPECT_EQ(columns_lit(*grid_rows.begin(), 65, 79), (std::vector<int>{65, 67, 77, 79}));
}

TEST_F(PlotFrameTest, AllZeroPanelIsWidenedAndCentred) {
  draw(-5, 5, {0, 0});
  EXPECT_EQ(widened.plot_max, 1);
  EXPECT_EQ(widened.plot_min, -1);
  EXPECT_EQ(panel.y_zero, 240);
  EXPECT_EQ(rows_lit(62, 0, 479).size(), 21u) << "ten divisions each way and zero";
  EXPECT_EQ(columns_lit(240, 65, 618).size(), 618u - 65u + 1u) << "solid zero line";
  for (int c : colours_at({{64, 100}, {300, 48}, {619, 300}, {300, 433}, {300, 240}})) EXPECT_EQ(c, axis);
}

TEST_F(PlotFrameTest, FiveSamplesAreAllLabelledTicks) {
  draw(3, 8, {1, -1});
  EXPECT_EQ(columns_lit(437, 0, 639), (std::vector<int>{64, 175, 286, 397, 508, 619}));
}

TEST_F(PlotFrameTest, TwoPanelsLabelEverySecondDivision) {
  struct row {
    int panels, which;
    std::size_t grid_rows;
  };
  const row rows[] = {{1, 1, 19}, {2, 1, 9}, {2, 2, 9}};
  for (const row& r : rows) {
    hm.machine.framebuffer.resize(640, 480);
    draw(0, 100, {2, 0}, r.panels, r.which);
    std::size_t found = 0;
    for (int y = panel.y_top + 1; y < panel.y_bottom; ++y) found += hm.machine.framebuffer.pixel(65, y) == grid;
    EXPECT_EQ(found, r.grid_rows) << r.panels << " panels, panel " << r.which;
    EXPECT_EQ(rows_lit(62, panel.y_top, panel.y_bottom).size(), 21u);
  }
}

TEST_F(PlotFrameTest, StopCutsTheTickLoopsButNotTheFrame) {
  int asked = 0;
  draw(0, 1000, {1, -1}, 1, 1, [&asked] { return ++asked > 75; });
  EXPECT_EQ(columns_lit(435, 64, 639), (std::vector<int>{64, 78, 92, 106})) << "k = 0, 25, 50, 75";
  EXPECT_EQ(rows_lit(62, 0, 479), (std::vector<int>{240})) << "only the zero tick";
  EXPECT_EQ(columns_lit(240, 65, 618).size(), 554u);
  EXPECT_EQ(columns_lit(48, 64, 619).size(), 556u);
}

TEST_F(PlotFrameTest, WaitingEscapeIsLookedAtNotRead) {
  state.graphics_active = false;
  hm.type("<Esc>");
  graphics::frame_hooks hooks;
  int prepared_for = 0;
  bool revealed = false;
  hooks.prepare_colours = [&prepared_for](plot_panel&, int panels) { prepared_for = panels; };
  hooks.reveal = [&revealed] { revealed = true; };
  plot_range range{1, -1};
  graphics::draw_panel_frame(kernel, 5, panel, range, 0, 1000, 1, 1, hooks);
  EXPECT_EQ(state.screen_width, 800) << "opened on the chosen card";
  EXPECT_EQ(prepared_for, 1);
  EXPECT_TRUE(revealed);
  EXPECT_EQ(columns_lit(panel.y_bottom + 4, 0, 799), (std::vector<int>{80})) << "the first tick only";
  EXPECT_EQ(platform::key_char(hm.machine.keyboard.bios_peek()), 27);
}

TEST_F(PlotFrameTest, TwoPanelFrameIsNotRevealed) {
  graphics::frame_hooks hooks;
  bool revealed = false;
  hooks.reveal = [&revealed] { revealed = true; };
  plot_range range{1, -1};
  graphics::draw_panel_frame(kernel, 4, panel, range, 0, 10, 2, 2, hooks);
  EXPECT_FALSE(revealed);
  EXPECT_EQ(panel.y_top, 254);
}

}  // namespace
