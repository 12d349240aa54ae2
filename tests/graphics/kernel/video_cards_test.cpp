/*
 * Runs the drawing kernel on a headless machine and checks what opening, drawing on and closing
 * each numbered card leaves behind. The kernel writes to two places, the graphics_state it was
 * built with and the machine's framebuffer and screen, so the tests read both after a call. Cards
 * are opened before anything is drawn, and closing must bring back the text mode found at the
 * first open. Numbers outside 1 to 7 end the program instead of opening a screen.
 */
#include <gtest/gtest.h>

#include <string>

#include "graphics/graphics_mode.h"
#include "graphics/graphics_settings.h"
#include "graphics/kernel/video_cards.h"
#include "support/headless_machine.h"

namespace graphics_test {
namespace {

struct card_row {
  int card;
  const char* name;
  int width;
  // Rows held in the framebuffer. They equal screen_height except on card 7, which holds 348 rows
  // but draws on 340.
  int framebuffer_height;
  int screen_height;
  bool monochrome;
};

const card_row card_rows[] = {
    {1, " CGA  640x200m", 640, 200, 200, true},  {2, " EGA  640x200c", 640, 200, 200, false},
    {3, " EGA  640x350c", 640, 350, 350, false}, {4, " VGA  640x480c", 640, 480, 480, false},
    {5, " VGA  800x600c", 800, 600, 600, false}, {6, " ATT  640x400m", 640, 400, 400, true},
    {7, " HERC 720x384m", 720, 348, 340, true},
};

TEST(VideoCards, OpenGraphicsSetsUpEachCard) {
  for (const card_row& r : card_rows) {
    SCOPED_TRACE(r.card);
    test_support::HeadlessMachine hm;
    graphics::graphics_state state;
    graphics::Kernel kernel(hm.machine, state);
    EXPECT_EQ(graphics::card_name(r.card), r.name);
    EXPECT_EQ(graphics::is_monochrome_card(r.card), r.monochrome);

    kernel.open_graphics(r.card);
    EXPECT_TRUE(state.graphics_active);
    EXPECT_TRUE(hm.machine.graphics_shown());
    EXPECT_EQ(hm.machine.framebuffer.width(), r.width);
    EXPECT_EQ(hm.machine.framebuffer.height(), r.framebuffer_height);
    EXPECT_EQ(state.screen_width, r.width);
    EXPECT_EQ(state.screen_height, r.screen_height);
    // One bit per pixel leaves colours 0 and 1, four bits leave 0 to 15, and drawing starts in the
    // highest one.
    EXPECT_EQ(state.max_colour, r.monochrome ? 1 : 15);
    EXPECT_EQ(state.drawing_colour, r.monochrome ? 1 : 15);
    // Clip edges are inclusive, so card 7 gives right = 719 and bottom = 339.
    EXPECT_EQ(state.clip.right, r.width - 1);
    EXPECT_EQ(state.clip.bottom, r.screen_height - 1);
    EXPECT_EQ(state.line_pattern, graphics::solid_line);
    // A monochrome pixel shows white; a colour card starts from the EGA palette.
    EXPECT_EQ(hm.machine.framebuffer.palette_entry(1), r.monochrome ? 63 : 1);

    kernel.close_graphics();
    EXPECT_FALSE(state.graphics_active);
    EXPECT_FALSE(hm.machine.graphics_shown());
    EXPECT_EQ(hm.machine.screen.video_mode, 3);
  }
}

TEST(VideoCards, CloseGraphicsReturnsToTheMonochromeTextMode) {
  test_support::HeadlessMachine hm;
  graphics::graphics_state state;
  graphics::Kernel kernel(hm.machine, state);
  // The mode has to be set before the first open, since that is when the kernel can still see it.
  hm.machine.screen.video_mode = 7;
  kernel.open_graphics(7);
  kernel.open_graphics(2);  // a second open must not take the graphics mode for the text one
  kernel.close_graphics();
  EXPECT_EQ(hm.machine.screen.video_mode, 7);
  // Closing with nothing open must leave the mode as it is.
  kernel.close_graphics();
  EXPECT_EQ(hm.machine.screen.video_mode, 7);
}

TEST(VideoCards, HerculesPlotsLeaveTheLastEightRowsAlone) {
  test_support::HeadlessMachine hm;
  graphics::graphics_state state;
  graphics::Kernel kernel(hm.machine, state);
  kernel.open_graphics(7);
  kernel.fill_bar(0, 0, 719, 347, 1);
  // Without clipping, this diagonal would light about (707, 341) and (714, 345), both on columns
  // the loop below samples.
  kernel.draw_line(0, 0, 719, 347, 1);
  kernel.put_pixel(5, 345, 1);
  const common::Framebuffer& fb = hm.machine.framebuffer;
  for (int y = 0; y < fb.height(); ++y)
    for (int x = 0; x < fb.width(); x += 7) ASSERT_EQ(fb.pixel(x, y), y < 340 ? 1 : 0) << x << "," << y;
}

TEST(VideoCards, AnUnknownCardEndsTheProgramWithTheErrorLine) {
  for (int card : {0, 8, -1}) {
    SCOPED_TRACE(card);
    test_support::HeadlessMachine hm;
    graphics::graphics_state state;
    graphics::Kernel kernel(hm.machine, state);
    testing::internal::CaptureStdout();
    // Starts at -1 so that an open that returns normally cannot pass for an exit with code 0.
    int code = -1;
    try {
      kernel.open_graphics(card);
    } catch (const test_support::program_ended& ended) {
      code = ended.code;
    }
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0);
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(out.rfind(" *** ERROR : ", 0), 0u) << out;
    EXPECT_EQ(out.substr(out.size() - 5), " ***\n");
    EXPECT_FALSE(state.graphics_active);
  }
}

TEST(VideoCards, MenuTextsAndPins) {
  EXPECT_EQ(graphics::card_menu_entries(),
            "CGA  640x200m\\EGA  640x200c\\EGA  640x350c\\VGA  640x480c\\VGA  800x600c\\"
            "ATT  640x400m\\HERC 720x384m");
  // An unknown card gives blanks of the same width as a real name, 14 characters.
  EXPECT_EQ(graphics::card_name(0), std::string(14, ' '));
  EXPECT_EQ(graphics::card_name(8), std::string(14, ' '));
  EXPECT_EQ(graphics::toggled_pins(8), 24);
  // Toggling twice restores the value: 8 becomes 24, then 8 again.
  EXPECT_EQ(graphics::toggled_pins(graphics::toggled_pins(8)), 8);
}

}  // namespace
}  // namespace graphics_test
