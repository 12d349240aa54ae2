#include <gtest/gtest.h>

#include <string>

#include "graphics/kernel/kernel_fixture.h"

namespace graphics_test {
namespace {

using LineTest = KernelTest;

// The pixels of each line in the order it visits them: alternating pattern bits colour
// them 1, 2, 1, 2..., which shows the set and the order at once.
TEST_F(LineTest, VisitsTheBresenhamPixelsInOrder) {
  struct row {
    int x1, y1, x2, y2;
    points visited;
  };
  const row rows[] = {
      {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
      {4, 2, 0, 0, {{4, 2}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}},
      {0, 0, 1, 3, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
      {2, 5, 6, 5, {{2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}}},
      {3, 4, 3, 1, {{3, 4}, {3, 3}, {3, 2}, {3, 1}}},
      {5, 5, 2, 2, {{5, 5}, {4, 4}, {3, 3}, {2, 2}}},
      {2, 0, 0, 3, {{2, 0}, {1, 1}, {1, 2}, {0, 3}}},
      {7, 7, 7, 7, {{7, 7}}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(std::to_string(r.x1) + "," + std::to_string(r.y1) + " to " +
                 std::to_string(r.x2) + "," + std::to_string(r.y2));
    kernel.clear_area(0, 0, 20, 20);
    state.line_pattern = 0xAAAA;
    state.gap_colour = 2;
    kernel.draw_line(r.x1, r.y1, r.x2, r.y2, 1);
    EXPECT_EQ(lit(), sorted(r.visited));
    std::vector<int> alternating;
    for (std::size_t i = 0; i < r.visited.size(); ++i) alternating.push_back(i % 2 == 0 ? 1 : 2);
    EXPECT_EQ(colours_at(r.visited), alternating);
    EXPECT_EQ(state.current_x, r.x2);
    EXPECT_EQ(state.current_y, r.y2);
  }
}

// A polyline must look like one line through the same pixels: the shared vertex is drawn
// once, and the dash phase runs on into the next segment.
TEST_F(LineTest, PolylineKeepsTheDashPhase) {
  for (std::uint16_t pattern : {0xAAAAu, 0xF0F0u, 0xFF00u, 0xE000u}) {
    SCOPED_TRACE(pattern);
    state.gap_colour = 3;

    kernel.clear_area(0, 0, 40, 40);
    state.line_pattern = pattern;
    kernel.draw_line(0, 10, 19, 10, 1);
    const std::vector<int> whole = colours_at([] {
      points p;
      for (int x = 0; x < 20; ++x) p.emplace_back(x, 10);
      return p;
    }());
    const std::uint16_t after_whole = state.line_pattern;

    kernel.clear_area(0, 0, 40, 40);
    state.line_pattern = pattern;
    kernel.draw_line(0, 10, 6, 10, 1);
    kernel.line_to(13, 10, 1);
    kernel.line_rel(6, 0, 1);
    points row;
    for (int x = 0; x < 20; ++x) row.emplace_back(x, 10);
    EXPECT_EQ(colours_at(row), whole);
    EXPECT_EQ(state.line_pattern, after_whole);
  }
}

TEST_F(LineTest, ClippedPixelsDoNotTurnThePattern) {
  state.gap_colour = 2;
  state.line_pattern = 0xF000;  // four ink pixels, then gaps
  kernel.set_clip(3, 0, 100, 100);
  kernel.draw_line(0, 0, 10, 0, 1);
  points row;
  for (int x = 0; x <= 10; ++x) row.emplace_back(x, 0);
  EXPECT_EQ(colours_at(row), (std::vector<int>{0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2}));
  // Eight pixels drawn: the pattern turned by eight, not eleven.
  EXPECT_EQ(state.line_pattern, 0x00F0);
}

TEST_F(LineTest, ALineWhollyOutsideTheClipDrawsNothingAndKeepsThePattern) {
  kernel.set_clip(100, 100, 200, 200);
  state.line_pattern = 0x1234;
  kernel.draw_line(0, 0, 50, 60, 1);
  kernel.line_to(-30, 500, 1);
  EXPECT_TRUE(lit().empty());
  EXPECT_EQ(state.line_pattern, 0x1234);
  EXPECT_EQ(state.current_x, -30);
  EXPECT_EQ(state.current_y, 500);
}

TEST_F(LineTest, LineToDoesNotDrawItsStartAgain) {
  state.write_mode = graphics::write_xor;
  kernel.draw_line(0, 0, 3, 0, 5);
  kernel.line_to(3, 3, 5);
  kernel.line_rel(-3, 0, 5);
  // Each corner XORed once stays lit.
  EXPECT_EQ(colours_at({{0, 0}, {3, 0}, {3, 3}, {0, 3}}), (std::vector<int>{5, 5, 5, 5}));
  EXPECT_EQ(lit().size(), 10u);
}

TEST_F(LineTest, RectangleDrawsItsFourSidesAndKeepsThePosition) {
  kernel.move_to(30, 40);
  kernel.draw_rectangle(4, 3, 1, 1, 6);
  EXPECT_EQ(lit(), sorted({{1, 1}, {2, 1}, {3, 1}, {4, 1}, {1, 2}, {4, 2},
                           {1, 3}, {2, 3}, {3, 3}, {4, 3}}));
  EXPECT_EQ(colours_at({{1, 1}, {4, 3}}), (std::vector<int>{6, 6}));
  EXPECT_EQ(state.current_x, 30);
  EXPECT_EQ(state.current_y, 40);
}

}  // namespace
}  // namespace graphics_test
