#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "graphics/kernel/graphics_text.h"
#include "graphics/kernel/kernel_fixture.h"
#include "graphics/system_plots/frequency_frame.h"
#include "graphics/system_plots/system_plot_text.h"

namespace graphics_test {
namespace {

TEST(SystemPlotText, LabelsAndReadOutsHaveTheirWidthsAndForms) {
  struct text_case {
    std::string actual;
    std::string expected;
  };
  const text_case cases[] = {
      {graphics::exponent_form(0.25L, 1), "2.5E-01"},
      {graphics::exponent_form(-0.0199L, 1), "-1.9E-02"},  // cut, not rounded
      {graphics::exponent_form(0.2592592592L, 6), "2.592592E-01"},
      {graphics::exponent_form(-1.0L / 360, 3), "-2.777E-03"},
      {graphics::scale_label(0), "0.000"},
      {graphics::scale_label(12.5L), "12.50"},
      {graphics::scale_label(-180), "-180.0"},
      {graphics::scale_label(-3.14159265L), "-3.141"},
      {graphics::scale_label(9999.5L), "9999."},
      {graphics::scale_label(12345), "1.2E+04"},
      {graphics::delay_label(2.5L), "2.5000"},
      {graphics::delay_label(123.25L), "123.250"},
      {graphics::delay_label(-1.1L), "-1.1000"},
      {graphics::delay_label(0.0005L), "5.0E-04"},
      {graphics::delay_label(25000), "2.5E+04"},
      {graphics::fixed_form(8.362671L, 5), "8.36267"},
  };
  for (const text_case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

// Rows round v s to the nearest pixel, ties to even, as nearbyint does; far values stop at
// 16000 and a NaN counts as 0.
TEST(ValueRow, RoundsToTheNearestPixelWithTiesToEven) {
  struct row_case {
    long double v, s, b;
    int expected;
  };
  const row_case cases[] = {
      {0.5L, 1, 0, 460},        {1.5L, 1, 0, 458},         {2.5L, 1, 0, 458},      {-0.5L, 1, 0, 460},
      {-1.5L, 1, 0, 462},       {2.4999999L, 1, 0, 458},   {2.5000001L, 1, 0, 457}, {3, 2.5L, -0.5L, 451},
      {0.75L, 2, -0.75L, 456},  {1e30L, 1, 0, -15540},     {-1e30L, 1, 0, 16000},  {std::nanl(""), 1, 0, 460},
  };
  for (const row_case& c : cases)
    EXPECT_EQ(graphics::value_row(480, c.v, c.s, c.b), c.expected) << static_cast<double>(c.v);
}

class FrequencyFrameTest : public KernelTest {
 protected:
  bool text_at(int x, int y, const std::string& text) {
    test_support::HeadlessMachine other;
    graphics::graphics_state other_state;
    graphics::Kernel reference(other.machine, other_state);
    reference.open_graphics(4);
    other_state.drawing_colour = state.drawing_colour;
    graphics::draw_text(reference, x, y, text);
    for (int row = y; row < y + 12; ++row)
      for (int column = x; column <= x + graphics::text_width(state, text); ++column)
        if (other.machine.framebuffer.pixel(column, row) != 0 && kernel.get_pixel(column, row) == 0) return false;
    return true;
  }
  graphics::system_plot_colours colours{1, 1, 2, 3, 4};
};

// Card 4: G = 54, D = 44; the frame runs from (a + 50, 460) to (a + 590, 20).
TEST_F(FrequencyFrameTest, ExpandedAndPlainScalesLabelTheirDivisions) {
  graphics::frequency_frame frame;
  frame.left = graphics::value_scale{0, 10, graphics::scale_labels::expanded};
  frame.right = graphics::value_scale{-20, 80};
  graphics::draw_frequency_frame(kernel, frame, colours);
  // Expanded: half divisions 0..7, long ticks on the even ones.
  for (int i = 0; i < 8; ++i) {
    const int row = 460 - i * 22;
    EXPECT_EQ(kernel.get_pixel(49, row), 4) << i;
    EXPECT_EQ(kernel.get_pixel(47, row), 4 * (i % 2 == 0)) << i;
    EXPECT_EQ(kernel.get_pixel(45, row), 0) << i;
  }
  EXPECT_EQ(kernel.get_pixel(49, 460 - 8 * 22), 0);
  EXPECT_TRUE(text_at(5, 460 - 22 - 4, "0.500"));
  EXPECT_TRUE(text_at(5, 460 - 7 * 22 - 4, "3.500"));
  // Plain: every division, labelled base + range * i / 10.
  for (int i = 0; i <= 10; ++i) EXPECT_EQ(kernel.get_pixel(594, 460 - i * 44), 4) << i;
  EXPECT_TRUE(text_at(600, 460 - 44 - 4, "-10.00"));
  EXPECT_TRUE(text_at(600, 20 - 4, "80.00"));
  // Frequency labels and the ticks of the vertical grid above and below the frame.
  EXPECT_TRUE(text_at(25 + 5 * 54, 470, "2.5E-01"));
  EXPECT_TRUE(text_at(630, 470, "f"));
  for (int n = 0; n <= 10; ++n) {
    EXPECT_EQ(kernel.get_pixel(50 + n * 54, 464), 4) << n;
    EXPECT_EQ(kernel.get_pixel(50 + n * 54, 16), 4) << n;
  }
  // A dotted grid row, and the clip left to the inside of the frame.
  EXPECT_EQ(kernel.get_pixel(52, 460 - 44), 3);
  EXPECT_EQ(kernel.get_pixel(58, 460 - 44), 0);
  EXPECT_EQ(state.clip.left, 51);
  EXPECT_EQ(state.clip.right, 589);
  EXPECT_EQ(state.clip.top, 20);
  EXPECT_EQ(state.clip.bottom, 460);
}

TEST_F(FrequencyFrameTest, AnOffsetShiftsFrameAndGridAndNoScaleMeansNoGridRows) {
  graphics::frequency_frame frame;
  frame.offset = 16;
  frame.frequency_labels = false;
  graphics::draw_frequency_frame(kernel, frame, colours);
  EXPECT_EQ(kernel.get_pixel(66, 200), 4);
  EXPECT_EQ(kernel.get_pixel(606, 200), 4);
  EXPECT_EQ(kernel.get_pixel(50, 200), 0);
  EXPECT_EQ(kernel.get_pixel(66 + 54, 20), 4);
  EXPECT_EQ(kernel.get_pixel(68, 460 - 44), 0);  // no horizontal grid without a scale
  EXPECT_EQ(state.clip.left, 67);
  EXPECT_EQ(state.clip.right, 605);
  for (int x = 0; x < 640; ++x)
    for (int y = 465; y < 480; ++y) ASSERT_EQ(kernel.get_pixel(x, y), 0) << x;  // no labels
  // An exponent scale on the right, too wide for the room right of the shifted frame, stands
  // inside the frame above each row, two columns clear of the frame line.
  frame.right = graphics::value_scale{-2, 2, graphics::scale_labels::plain, graphics::label_format::exponent};
  graphics::draw_frequency_frame(kernel, frame, colours);
  const int width = graphics::text_width(state, "2.0E+00");
  const int height = graphics::text_height(state);
  EXPECT_TRUE(text_at(606 - 2 - width, 20 - 2 - height, "2.0E+00"));
  EXPECT_TRUE(text_at(606 - 2 - width, 240 - 2 - height, "0.0E+00"));
  // Without the offset the labels fit right of the frame, level with their rows.
  frame.offset = 0;
  graphics::draw_frequency_frame(kernel, frame, colours);
  EXPECT_TRUE(text_at(639 - width, 20 - 4, "2.0E+00"));
}

}  // namespace
}  // namespace graphics_test
