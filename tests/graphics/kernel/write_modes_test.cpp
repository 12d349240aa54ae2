/*
 * Checks how a plotted colour combines with the pixel already there, on a colour card and on a
 * one-bit card. The mode is read from the shared state when something is drawn, so a case lays the
 * old colour in replace mode, switches state.write_mode, plots again and reads the result back.
 * The last test relies on XOR undoing itself.
 */
#include <gtest/gtest.h>

#include "graphics/kernel/kernel_fixture.h"

namespace graphics_test {
namespace {

using graphics::write_and;
using graphics::write_or;
using graphics::write_replace;
using graphics::write_xor;

struct mode_row {
  std::uint8_t mode;
  std::uint8_t old_colour;
  std::uint8_t colour;
  int expected;
};

using WriteModeTest = KernelTest;

TEST_F(WriteModeTest, CombinesWithThePixelOnAColourCard) {
  // The operators work bit by bit on four bits: 12 AND 10 is 1100 AND 1010, giving 8, and 0x1A
  // loses its fifth bit to become 0x0A.
  const mode_row rows[] = {
      {write_replace, 5, 10, 10}, {write_replace, 5, 0, 0},   {write_and, 12, 10, 8},
      {write_and, 7, 0, 0},       {write_or, 5, 10, 15},      {write_or, 0, 9, 9},
      {write_xor, 15, 10, 5},     {write_xor, 6, 6, 0},       {write_replace, 0, 0x1A, 0x0A},
  };
  for (const mode_row& r : rows) {
    SCOPED_TRACE(std::to_string(r.mode) + " " + std::to_string(r.old_colour) + " " +
                 std::to_string(r.colour));
    // The previous row left its own mode behind, which would mix the old colour with leftovers.
    state.write_mode = write_replace;
    kernel.put_pixel(2, 2, r.old_colour);
    state.write_mode = r.mode;
    kernel.put_pixel(2, 2, r.colour);
    EXPECT_EQ(kernel.get_pixel(2, 2), r.expected);
    // The same rule for the pixels of a line.
    state.write_mode = write_replace;
    kernel.draw_line(0, 5, 3, 5, r.old_colour);
    state.write_mode = r.mode;
    kernel.draw_line(0, 5, 3, 5, r.colour);
    EXPECT_EQ(colours_at({{0, 5}, {3, 5}}), (std::vector<int>{r.expected, r.expected}));
  }
}

class MonochromeWriteModeTest : public KernelTest {
 protected:
  MonochromeWriteModeTest() : KernelTest(1) {}
};

TEST_F(MonochromeWriteModeTest, KeepsOneBitPerPixel) {
  // Only the lowest bit of a colour counts here: 15 plots as 1, while 2 and 14 plot as 0 although
  // they are not zero.
  const mode_row rows[] = {
      {write_replace, 0, 15, 1}, {write_replace, 1, 2, 0}, {write_xor, 1, 1, 0},
      {write_xor, 0, 15, 1},     {write_or, 1, 0, 1},      {write_and, 1, 14, 0},
  };
  for (const mode_row& r : rows) {
    SCOPED_TRACE(std::to_string(r.mode) + " " + std::to_string(r.old_colour) + " " +
                 std::to_string(r.colour));
    state.write_mode = write_replace;
    kernel.put_pixel(2, 2, r.old_colour);
    state.write_mode = r.mode;
    kernel.put_pixel(2, 2, r.colour);
    EXPECT_EQ(kernel.get_pixel(2, 2), r.expected);
  }
}

// The cursor of a plot is drawn and taken away by drawing it again in XOR mode.
TEST_F(WriteModeTest, XorLineDrawnTwiceLeavesThePictureAsItWas) {
  kernel.fill_bar(0, 0, 30, 30, 9);
  kernel.draw_line(0, 0, 30, 12, 4);
  const points before = lit();
  const std::vector<int> before_colours = colours_at(before);
  state.write_mode = write_xor;
  state.line_pattern = 0xCCCC;
  // Gaps are combined too: a 9 under a gap becomes 9 XOR 3 = 10 and returns to 9 on the second
  // pass.
  state.gap_colour = 3;
  kernel.draw_line(5, 30, 25, 0, 7);
  kernel.line_to(0, 10, 7);
  // Both passes must start at the same point of the pattern. A pixel given 7 first and 3 second
  // would end as 9 XOR 7 XOR 3 = 13.
  state.line_pattern = 0xCCCC;
  kernel.draw_line(5, 30, 25, 0, 7);
  kernel.line_to(0, 10, 7);
  EXPECT_EQ(colours_at(before), before_colours);
}

}  // namespace
}  // namespace graphics_test
