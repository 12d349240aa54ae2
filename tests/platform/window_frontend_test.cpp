// Needs a display (Xvfb will do); skipped where no window can be opened.
#include "platform/window_frontend.h"

#include <gtest/gtest.h>

#include <cstring>

#include "fonts/bitmap_font.h"
#include "platform/screen_image.h"

namespace platform {
namespace {

// Thrown by the exit handler in place of ending the process, so that a test can catch it and check
// the code.
struct ended {
  int code;
};

// Opens a window at scale 2 for each test and attaches it to a machine of its own. Tests push SDL
// events or change the machine's screen, then read the result from the keyboard or from a capture.
class WindowFrontendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before the window is made, so that a request to end the program cannot end the test run.
    machine.exit_handler = [](int code) { throw ended{code}; };
    frontend = make_window_frontend(machine, window_options{2});
    if (!frontend) GTEST_SKIP() << "no window can be opened here";
    machine.attach(frontend.get());
  }
  void TearDown() override {
    // TearDown also runs after a skip in SetUp, when there is no frontend.
    if (frontend) frontend->shutdown();
  }

  // Where PC pixel (x, y) of a width x height screen lands in the capture, and at what scale.
  struct placement {
    int scale, left, top;
  };
  // The picture is centred at the largest whole scale that fits, and never below 1. A 640 x 400
  // screen in a 1280 x 960 capture gets min(2, 2) = 2, left 0 and top (960 - 800) / 2 = 80.
  static placement placed(const rgb_image& shot, int width, int height) {
    const int scale = std::max(1, std::min(shot.width / width, shot.height / height));
    return {scale, (shot.width - width * scale) / 2, (shot.height - height * scale) / 2};
  }

  static void push_key(SDL_Keycode sym, std::uint16_t mod = KMOD_NONE) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = sym;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    event.key.keysym.mod = mod;
    event.key.state = SDL_PRESSED;
    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // value on an error.
    ASSERT_EQ(SDL_PushEvent(&event), 1);
  }
  static void push_text(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // The copy stops one byte short of the array, so the zero from event{} still ends the longest
    // text.
    std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
    ASSERT_EQ(SDL_PushEvent(&event), 1);
  }

  // Declared before frontend, so it is destroyed after it and outlives the window made for it.
  Machine machine;
  std::unique_ptr<WindowFrontend> frontend;
};

// Without a scale asked for, the 640 x 480 screen at the largest whole scale the display
// holds: 1280 x 960 on a 1280 x 1024 display, 1280 x 960 on 1920 x 1200. A window of its own,
// not one reopened at once after the fixture's (which the program never does).
TEST(WindowFrontendTestScale, OpensAtTheLargestWholeScaleThatFitsTheDisplay) {
  Machine machine;
  machine.exit_handler = [](int code) { throw ended{code}; };
  const std::unique_ptr<WindowFrontend> frontend = make_window_frontend(machine, window_options{});
  if (!frontend) GTEST_SKIP() << "no window can be opened here";
  machine.attach(frontend.get());
  SDL_Rect bounds{};
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &bounds), 0) << SDL_GetError();
  // Whole division on both sides: 1920 x 1200 gives min(3, 2) = 2. The maximum keeps scale 1 on a
  // display smaller than the screen.
  const int expected = std::max(1, std::min(bounds.w / 640, bounds.h / 480));
  const rgb_image shot = frontend->capture();
  EXPECT_EQ(shot.width, 640 * expected) << bounds.w << " x " << bounds.h;
  EXPECT_EQ(shot.height, 480 * expected);
  EXPECT_LE(shot.width, bounds.w);
  EXPECT_LE(shot.height, bounds.h);
  frontend->shutdown();
}

TEST_F(WindowFrontendTest, DrawsTheTextScreenWithTheFontScaledWhole) {
  std::uint8_t* video = machine.screen.video();
  video[TextScreen::offset(0, 0)] = 'A';
  video[TextScreen::offset(0, 0) + 1] = 0x1E;  // yellow on blue
  video[TextScreen::offset(79, 24)] = 0xDB;     // full block
  video[TextScreen::offset(79, 24) + 1] = 0x0C;
  machine.screen.cursor_start = 0x20;  // hidden
  const rgb_image shot = frontend->capture();
  // Stops here on an empty capture, before pixels are read from it.
  ASSERT_GT(shot.width, 0);
  const placement p = placed(shot, 640, 400);
  EXPECT_EQ(p.scale, 2);  // as opened

  const std::uint8_t* glyph = fonts::glyph_8x16('A');
  for (int y = 0; y < 16 * p.scale; ++y)
    for (int x = 0; x < 8 * p.scale; ++x) {
      // Bit 7 is the leftmost pixel of a glyph row, and dividing by the scale repeats each pixel:
      // at scale 2, x = 2 and x = 3 both test 0x40. Attribute 0x1E gives colour 14 for lit pixels
      // and 1 for the others.
      const bool lit = (glyph[y / p.scale] & (0x80 >> (x / p.scale))) != 0;
      ASSERT_EQ(shot.at(p.left + x, p.top + y), lit ? pc_colour_rgb(14) : pc_colour_rgb(1))
          << x << "," << y;
    }
  // The last pixel of the scaled text area, not of the capture, which can have a border around it.
  // The full block there must reach this corner in colour 12, the low half of 0x0C.
  const int corner_x = p.left + 640 * p.scale - 1, corner_y = p.top + 400 * p.scale - 1;
  EXPECT_EQ(shot.at(corner_x, corner_y), pc_colour_rgb(12));
}

TEST_F(WindowFrontendTest, DrawsTheCursorOverItsCell) {
  machine.screen.cursor_column = 3;
  machine.screen.cursor_row = 2;
  machine.screen.cursor_start = 6;
  machine.screen.cursor_end = 7;
  machine.screen.video()[TextScreen::offset(3, 2) + 1] = 0x07;
  const rgb_image shot = frontend->capture();
  ASSERT_GT(shot.width, 0);
  const placement p = placed(shot, 640, 400);
  // The middle of the cell in column 3: PC pixel 3 * 8 + 4 = 28, which is 56 pixels from the left
  // edge of the picture at scale 2.
  const int x = p.left + (3 * 8 + 4) * p.scale;
  EXPECT_EQ(shot.at(x, p.top + (2 * 16 + 13) * p.scale), pc_colour_rgb(7));
  EXPECT_EQ(shot.at(x, p.top + (2 * 16 + 11) * p.scale), pc_colour_rgb(0));
}

TEST_F(WindowFrontendTest, ShowsTheGraphicsScreenPixelForPixel) {
  machine.screen.video_mode = 0x12;
  machine.framebuffer.resize(640, 480);
  machine.framebuffer.set_pixel(10, 20, 4);
  machine.framebuffer.set_pixel(639, 479, 15);
  const rgb_image shot = frontend->capture();
  ASSERT_GT(shot.width, 0);
  const placement p = placed(shot, 640, 480);
  EXPECT_EQ(p.scale, 2);  // the window opened with room for this card
  for (int dy = 0; dy < p.scale; ++dy)
    for (int dx = 0; dx < p.scale; ++dx)
      EXPECT_EQ(shot.at(p.left + 10 * p.scale + dx, p.top + 20 * p.scale + dy), 0xAA0000);
  // The next PC pixel must stay black: scaling repeats pixels and does not blend them.
  EXPECT_EQ(shot.at(p.left + 11 * p.scale, p.top + 20 * p.scale), 0x000000);
  EXPECT_EQ(shot.at(p.left + 640 * p.scale - 1, p.top + 480 * p.scale - 1), 0xFFFFFF);

  // A palette change alone is shown too.
  machine.framebuffer.set_palette_entry(4, 0x3F);
  // No pixel is written between the two captures, so colour 4 turns from red to white through its
  // palette entry alone.
  EXPECT_EQ(frontend->capture().at(p.left + 10 * p.scale, p.top + 20 * p.scale), 0xFFFFFF);
}

TEST_F(WindowFrontendTest, DeliversKeysTextAndRequestsToTheKeyboard) {
  push_key(SDLK_F2);
  // The key press for n must type nothing by itself; the character comes from the text event after
  // it, here ñ, which is 0xA4 in code page 437.
  push_key(SDLK_n);
  push_text("ñ");
  push_key(SDLK_g, KMOD_LALT);
  // Text that follows an Alt key press must be dropped, or a plain g would remain after Alt+G and
  // the buffer would not be empty below.
  push_text("g");
  frontend->wait_for_key(machine.keyboard);
  EXPECT_EQ(machine.keyboard.bios_read(), extended_key(scan::f2));
  EXPECT_EQ(machine.keyboard.bios_read(), make_key(0, 0xA4));
  EXPECT_EQ(machine.keyboard.bios_read(), *alt_letter_key('G'));
  EXPECT_TRUE(machine.keyboard.buffer_empty());
  // No key release was pushed, so Alt still counts as held.
  EXPECT_EQ(machine.keyboard.flags & Keyboard::alt_flag, Keyboard::alt_flag);

  push_key(SDLK_PRINTSCREEN);
  frontend->poll_keys(machine.keyboard);
  // Print Screen arrives as a separate request and is not read from the key buffer.
  EXPECT_TRUE(machine.keyboard.take_print_screen_request());
}

TEST_F(WindowFrontendTest, ClosingTheWindowEndsTheProgramWithCode1) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  // With the fixture's handler the close request leaves wait_for_key as an exception; a normal
  // return is the failure.
  try {
    frontend->wait_for_key(machine.keyboard);
    FAIL() << "wait_for_key returned";
  } catch (const ended& e) {
    EXPECT_EQ(e.code, 1);
  }
}

TEST_F(WindowFrontendTest, OneWindowAtATime) {
  Machine other;
  // The fixture's window is still open, so a second one is refused with a null pointer, even for
  // another machine.
  EXPECT_EQ(make_window_frontend(other), nullptr);
  // TearDown adds a third call after these two.
  frontend->shutdown();
  frontend->shutdown();  // twice is harmless
}

}  // namespace
}  // namespace platform
