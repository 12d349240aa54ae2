/*
 * Checks a screen of palette indices: how 6-bit EGA values become RGB, how pixels and palette
 * entries are masked, and how the change counter tells real changes from ignored writes.
 */
#include "common/framebuffer.h"

#include <gtest/gtest.h>

namespace {

TEST(Framebuffer, EgaValuesShowInTheirColours) {
  struct row {
    std::uint8_t ega;
    std::uint32_t rgb;
  };
  // The low three bits add 0xAA to blue, green and red, the next three add 0x55: 20 is 4 + 16, so
  // red 0xAA and green 0x55.
  const row rows[] = {
      {0, 0x000000}, {1, 0x0000AA}, {2, 0x00AA00}, {4, 0xAA0000}, {7, 0xAAAAAA},
      {20, 0xAA5500}, {56, 0x555555}, {62, 0xFFFF55}, {63, 0xFFFFFF}, {21, 0xAA55AA},
  };
  for (const row& r : rows) EXPECT_EQ(common::Framebuffer::ega_to_rgb(r.ega), r.rgb) << int(r.ega);
}

TEST(Framebuffer, PixelsKeepFourBitsAndStayInsideTheScreen) {
  common::Framebuffer fb;
  fb.resize(4, 3);
  fb.set_pixel(3, 2, 0x1F);
  EXPECT_EQ(fb.pixel(3, 2), 0x0F);
  EXPECT_EQ(fb.pixels()[2 * 4 + 3], 0x0F);
  const auto count = fb.change_count();
  for (auto [x, y] : {std::pair{4, 0}, {0, 3}, {-1, 0}, {0, -1}}) {
    fb.set_pixel(x, y, 9);
    EXPECT_EQ(fb.pixel(x, y), 0);
  }
  EXPECT_EQ(fb.change_count(), count);
  fb.resize(2, 2);
  EXPECT_EQ(fb.pixel(1, 1), 0);
  EXPECT_GT(fb.change_count(), count);
  fb.resize(-5, 3);
  EXPECT_EQ(fb.width(), 0);
  EXPECT_FALSE(fb.contains(0, 0));
}

TEST(Framebuffer, PaletteKeepsSixBitsAndCountsChanges) {
  common::Framebuffer fb;
  EXPECT_EQ(fb.palette(), common::Framebuffer::default_palette);
  const auto count = fb.change_count();
  // 0xFF is cut to 63, which is white, so pixel value 4 shows as white below.
  fb.set_palette_entry(4, 0xFF);
  EXPECT_EQ(fb.palette_entry(4), 63);
  EXPECT_GT(fb.change_count(), count);
  fb.resize(1, 1);
  fb.set_pixel(0, 0, 4);
  EXPECT_EQ(fb.rgb_at(0, 0), 0xFFFFFFu);
}

}  // namespace
