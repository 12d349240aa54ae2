/*
 * Compares the two kinds of text the kernel draws. Card 5 plots 8 x 14 bitmap glyphs and ignores
 * the clip and the write mode; card 4 draws strokes, which obey both. Expected pixels come from
 * the font bits or from an earlier drawing of the same string. Resizing the framebuffer blanks it
 * between drawings, so that lit() lists the latest one alone.
 */
#include "graphics/kernel/graphics_text.h"

#include <gtest/gtest.h>

#include "fonts/bitmap_font.h"
#include "fonts/stroke_font.h"
#include "graphics/kernel/kernel_fixture.h"

namespace {

using graphics_test::KernelTest;
using graphics_test::points;

class BitmapTextTest : public KernelTest {
 protected:
  BitmapTextTest() : KernelTest(5) {}
};

class StrokeTextTest : public KernelTest {
 protected:
  StrokeTextTest() : KernelTest(4) {}
};

// The set bits of the 8 x 14 glyphs, left edges 8 apart, top row 3 above y.
points bitmap_pixels(std::string_view text, int x, int y) {
  points expected;
  for (int row = 0; row < 14; ++row)
    for (std::size_t i = 0; i < text.size(); ++i) {
      const std::uint8_t* glyph = fonts::glyph_8x14(static_cast<std::uint8_t>(text[i]));
      // Bit 0x80 is the leftmost column, so with x = 300 the second character starts at 308.
      for (int column = 0; column < 8; ++column)
        if (glyph[row] & (0x80 >> column)) expected.emplace_back(x + 8 * static_cast<int>(i) + column, y - 3 + row);
    }
  return graphics_test::sorted(expected);
}

TEST_F(BitmapTextTest, PlotsTheGlyphBitsOutsideTheClipInReplaceMode) {
  // The text at 300, 200 lies far outside this clip, so clipping it would leave no pixels.
  kernel.set_clip(0, 0, 10, 10);
  state.write_mode = graphics::write_xor;
  state.drawing_colour = 6;
  // A lit pixel under a set bit must become colour 6, not 6 XOR 9.
  const points expected = bitmap_pixels("A1", 300, 200);
  // One pixel is enough: 6 XOR 9 is 15, which the colour check below would catch. It belongs to
  // the expected set already, so lit() gains nothing.
  hm.machine.framebuffer.set_pixel(expected.front().first, expected.front().second, 9);

  graphics::draw_text(kernel, 300, 200, "A1");

  EXPECT_EQ(lit(), expected);
  for (int c : colours_at(expected)) EXPECT_EQ(c, 6);
  EXPECT_EQ(state.clip.right, 10);
  EXPECT_EQ(state.clip.bottom, 10);
  EXPECT_EQ(state.write_mode, graphics::write_xor);
}

TEST_F(StrokeTextTest, StaysInsideItsBoxAndHonoursTheWriteMode) {
  graphics::draw_text(kernel, 100, 50, "-0.5E+03");
  const points drawn = lit();
  // Without this the bounds loop would pass on an empty drawing.
  ASSERT_FALSE(drawn.empty());
  const int width = graphics::text_width(state, "-0.5E+03");
  const int height = graphics::text_height(state);
  for (const auto& [x, y] : drawn) {
    EXPECT_GE(x, 100);
    EXPECT_LE(x, 100 + width);
    EXPECT_GE(y, 50);
    EXPECT_LE(y, 50 + height);
  }
  // A pixel shared by two strokes may flip twice in one pass, but two equal passes still flip it
  // an even number of times.
  state.write_mode = graphics::write_xor;
  graphics::draw_text(kernel, 100, 50, "-0.5E+03");
  graphics::draw_text(kernel, 100, 50, "-0.5E+03");
  EXPECT_EQ(lit(), drawn) << "two XOR passes must cancel out";
}

TEST_F(StrokeTextTest, DrawsSolidAndKeepsPatternPositionAndClip) {
  graphics::draw_text(kernel, 100, 50, "123");
  const points solid = lit();
  hm.machine.framebuffer.resize(640, 480);
  // A dashed pattern and a position away from the text show whether the strokes use or disturb the
  // caller's line state.
  state.line_pattern = 0xF0F0;
  kernel.move_to(7, 9);
  graphics::draw_text(kernel, 100, 50, "123");
  EXPECT_EQ(lit(), solid);
  EXPECT_EQ(state.line_pattern, 0xF0F0);
  EXPECT_EQ(state.current_x, 7);
  EXPECT_EQ(state.current_y, 9);

  hm.machine.framebuffer.resize(640, 480);
  // The right edge, 99, is one column short of where the text starts.
  kernel.set_clip(0, 0, 99, 479);
  graphics::draw_text(kernel, 100, 50, "123");
  EXPECT_TRUE(lit().empty()) << "stroked text is clipped like any line";
}

TEST_F(StrokeTextTest, SizesFollowTheFontOfTheOpenCard) {
  EXPECT_EQ(graphics::text_width(state, "1234"), fonts::stroke_text_width("1234", graphics::stroke_text_scale));
  EXPECT_EQ(graphics::text_height(state), 10);
  // No kernel is opened on this state: the sizes depend on open_card alone, here 4 characters x 8
  // = 32.
  graphics::graphics_state card5;
  card5.open_card = 5;
  EXPECT_EQ(graphics::text_width(card5, "1234"), 32);
  EXPECT_EQ(graphics::text_height(card5), 14);
}

TEST_F(StrokeTextTest, JustificationMovesTheTextByItsSize) {
  using graphics::horizontal_justify;
  using graphics::vertical_justify;
  const std::string text = "-100";
  graphics::draw_text(kernel, 200, 100, text);
  const points reference = lit();
  const int w = graphics::text_width(state, text);
  const int h = graphics::text_height(state);
  struct row {
    horizontal_justify horizontal;
    vertical_justify vertical;
    int dx, dy;  // where the left-top drawing lies relative to the justified one
  };
  // Halves are rounded down before the sign is applied: a width of 25 would move the text 12 to
  // the left. The height of 10 gives 5 for centre and 10 for bottom.
  const row rows[] = {
      {horizontal_justify::right, vertical_justify::top, -w, 0},
      {horizontal_justify::centre, vertical_justify::top, -(w / 2), 0},
      {horizontal_justify::left, vertical_justify::bottom, 0, -h},
      {horizontal_justify::centre, vertical_justify::centre, -(w / 2), -(h / 2)},
  };
  for (const row& r : rows) {
    hm.machine.framebuffer.resize(640, 480);
    graphics::draw_text(kernel, 200, 100, text, r.horizontal, r.vertical);
    // Adding the same offset to every point keeps the row-by-row order, so no sort is needed
    // before comparing with lit().
    points shifted;
    for (const auto& [x, y] : reference) shifted.emplace_back(x + r.dx, y + r.dy);
    EXPECT_EQ(lit(), shifted) << "dx " << r.dx << " dy " << r.dy;
  }
}

}  // namespace
