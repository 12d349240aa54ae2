/*
 * Drives the frequency plot's cursor, the offer to show it and the pole-zero cursor with typed
 * keys on a headless machine, then reads the result back from the framebuffer. When the queued
 * keys run out the cursor loop throws program_ended, which leaves the cursor on the screen to be
 * inspected; ending the keys with Esc lets the call return instead. The expected read-outs are
 * drawn on a second machine and compared pixel by pixel. The hard copy test instead compares the
 * printer file with bytes computed from an edited copy of the screen.
 */
#include "graphics/system_plots/plot_cursor.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "graphics/hard_copy/hard_copy.h"
#include "graphics/kernel/graphics_text.h"
#include "graphics/kernel/plot_message.h"
#include "graphics/system_plots/system_plot_fixture.h"
#include "graphics/system_plots/system_plot_text.h"
#include "tests/platform/dos_test_directory.h"

namespace graphics_test {
namespace {

std::string repeated(const std::string& key, int times) {
  std::string keys;
  for (int i = 0; i < times; ++i) keys += key;
  return keys;
}

// A drawn frequency plot on card 4 (a diagonal as its curve) whose cursor table holds the
// position itself as abscissa, so the read-out tells where the cursor stands.
class PlotCursorTest : public SystemPlotTest {
 protected:
  // The kernel member is built before this body runs, so open may use it here.
  PlotCursorTest() { open(4); }

  void open(int card) {
    kernel.open_graphics(card);
    state.drawing_colour = 4;
    const int w = state.screen_width;
    kernel.draw_line(50, state.screen_height - 20, w - 50, 20, 1);
    // Tests call open again in the middle, so the table is emptied first; otherwise an entry's
    // index would no longer equal its abscissa. On 640 pixels the loop below stores 541 entries, 0
    // to 540.
    plots.cursor_table.clear();
    for (int k = 0; k <= w - 100; ++k) plots.cursor_table.push_back({static_cast<long double>(k), 1});
  }
  // The keys must not end the cursor themselves: if the call returned instead of throwing, the
  // expectation would fail.
  void cursor_until_keys_end(const std::string& keys, int offset = 0, std::string_view unit = "dB") {
    hm.type(keys);
    EXPECT_THROW(graphics::frequency_cursor(ctx, kernel, offset, unit), test_support::program_ended);
  }
  // The columns holding the cursor colour on every row of the frame but where it crosses
  // the curve (5 xor 1).
  std::vector<int> cursor_columns() const {
    std::vector<int> found;
    // A cursor line left behind by an earlier move would be found as a second column, so comparing
    // the result with a single column also checks that moving erases the old line.
    for (int x = 0; x < state.screen_width; ++x) {
      bool whole = true;
      for (int y = 20; y <= state.screen_height - 20 && whole; ++y) whole = pixel(x, y) == 5 || pixel(x, y) == 4;
      if (whole) found.push_back(x);
    }
    return found;
  }
  // Whether the strip above the plot shows `text` at x as draw_text writes it alone.
  bool strip_shows(int x, const std::string& text) const {
    test_support::HeadlessMachine other;
    graphics::graphics_state other_state;
    graphics::Kernel reference(other.machine, other_state);
    reference.open_graphics(state.open_card);
    other_state.drawing_colour = state.drawing_colour;
    graphics::draw_text(reference, x, 5, text);
    // The width includes the trailing blanks of the text, so remains of a longer, earlier read-out
    // under them make the comparison fail. The columns are clipped at the screen's right edge.
    const int right = x + graphics::text_width(state, text);
    for (int y = 0; y <= 15; ++y)
      for (int column = x; column <= right && column < state.screen_width; ++column)
        if (other.machine.framebuffer.pixel(column, y) != pixel(column, y)) return false;
    return true;
  }
  std::string abscissa_text(long double f) const { return "Abscisas : " + graphics::exponent_form(f, 6) + "     "; }

  graphics::Kernel kernel{hm.machine, state};
};

// 640 pixels: N = 539 positions, the cursor starting at 270 (column 320).
TEST_F(PlotCursorTest, TheCursorMovesByTenOrOneAndWrapsAtBothEnds) {
  struct move_case {
    std::string keys;
    int position;
  };
  // From 270, 26 steps of ten to the left reach 10 and nine single steps reach 1; the tenth wraps
  // to 539. A 27th step of ten would reach 0 and lands on 539 as well, and to the right 540
  // becomes 1.
  const move_case cases[] = {
      {"<Right>", 280},
      {repeated("<Right>", 10), 370},
      {"<Ctrl+Right><Ctrl+Right><Left>", 262},
      {repeated("<Left>", 26) + repeated("<Ctrl+Left>", 9), 1},
      {repeated("<Left>", 26) + repeated("<Ctrl+Left>", 10), 539},
      {repeated("<Left>", 27), 539},
      {repeated("<Right>", 26) + repeated("<Ctrl+Right>", 9), 539},
      {repeated("<Right>", 27), 1},
  };
  for (const move_case& c : cases) {
    open(4);
    cursor_until_keys_end(c.keys + "x");
    EXPECT_EQ(cursor_columns(), std::vector<int>{c.position + 50}) << c.keys;
    EXPECT_TRUE(strip_shows(56, abscissa_text(c.position))) << c.keys;
  }
  // Before the first key only the line and the message are shown.
  open(4);
  cursor_until_keys_end("");
  EXPECT_EQ(cursor_columns(), std::vector<int>{320});
  EXPECT_TRUE(strip_shows(640 - 160, "<O> Ocultar cursor"));
}

TEST_F(PlotCursorTest, TheOrdinateReadOutShowsValueAndUnitOrInfinity) {
  struct read_out_case {
    long double value;
    std::string unit;
    std::string text;
  };
  const read_out_case cases[] = {
      {50, "dB", "Ordenadas : 5.000000E+01 dB    "},
      {1e38L, "dB", "Ordenadas : infinito dB    "},
      {1e37L, "muestras", "Ordenadas : infinito muestras    "},
      {-1e37L, "rad", "Ordenadas : -infinito rad    "},
      {-0.5L, "", "Ordenadas : -5.000000E-01     "},
  };
  for (const read_out_case& c : cases) {
    open(4);
    // One <Right> takes the cursor from 270 to 280, so this is the entry the read-out shows.
    // Values from 1e37 in size, that one included, appear as infinito with their sign.
    plots.cursor_table[280].ordinate = c.value;
    cursor_until_keys_end("<Right>", 0, c.unit);
    EXPECT_TRUE(strip_shows(220, c.text)) << c.text;
  }
  // Card 5 writes the ordinate at 270 and its message at 200 from the right.
  settings.graphics_card = 5;
  open(5);
  cursor_until_keys_end("<Right>", 0, "rad");
  EXPECT_TRUE(strip_shows(270, "Ordenadas : 1.000000E+00 rad    "));
  EXPECT_TRUE(strip_shows(800 - 200, "<O> Ocultar cursor"));
}

TEST_F(PlotCursorTest, EscLeavesThePlotAsItWasAndOHidesCursorAndReadOutsUntilAKey) {
  // Rows 0 to 15 hold the read-outs and the message and are left out; the comparison covers the
  // plot below them.
  const std::vector<std::uint8_t> before = [&] {
    std::vector<std::uint8_t> rows;
    for (int y = 16; y < 480; ++y)
      for (int x = 0; x < 640; ++x) rows.push_back(static_cast<std::uint8_t>(pixel(x, y)));
    return rows;
  }();
  hm.type("<Right><Ctrl+Left>q<Esc>");
  graphics::frequency_cursor(ctx, kernel, 8, "muestras");
  std::vector<std::uint8_t> after;
  for (int y = 16; y < 480; ++y)
    for (int x = 0; x < 640; ++x) after.push_back(static_cast<std::uint8_t>(pixel(x, y)));
  EXPECT_TRUE(after == before);
  // Later drawing depends on this mode, so the cursor must not leave its exclusive-or mode set.
  EXPECT_EQ(state.write_mode, graphics::write_replace);

  open(4);
  cursor_until_keys_end("<Right>o");
  EXPECT_TRUE(cursor_columns().empty());
  for (int y = 0; y <= 15; ++y)
    for (int x = 56; x <= 600; ++x) ASSERT_EQ(pixel(x, y), 0) << x << " " << y;
  open(4);
  // The key that ends the hiding brings the line back at column 330, position 280 plus 50, so
  // hiding does not lose the position.
  cursor_until_keys_end("<Right>o ");
  EXPECT_EQ(cursor_columns(), std::vector<int>{330});
  EXPECT_TRUE(strip_shows(640 - 160, "<O> Ocultar cursor"));
  EXPECT_TRUE(strip_shows(56, abscissa_text(280)));
}

TEST_F(PlotCursorTest, TheOfferTakesCInEitherCaseAndNothingElse) {
  struct offer_case {
    std::string keys;
    bool cursor;
  };
  for (const offer_case& c : {offer_case{"c", true}, offer_case{"C", true}, offer_case{"<F9>", false},
                              offer_case{"x", false}, offer_case{"<Esc>", false}}) {
    hm.type(c.keys);
    EXPECT_EQ(graphics::offer_cursor(ctx, kernel), c.cursor) << c.keys;
    EXPECT_TRUE(strip_shows(640 - 230, "Pulsar <C> para cursor")) << c.keys;
  }
}

// Print Screen with the cursor shown: the printer file of a test directory.
class CursorHardCopy : public platform::DosTestDirectory {
 protected:
  // The guards are optionals because the directory they refer to is set up by the base class
  // first.
  void SetUp() override {
    DosTestDirectory::SetUp();
    here.emplace(root_);
    printer_setting.emplace("ONDARIA_PRN", at("printer.out").c_str());
  }
  // The guards are released in reverse order, before the base class tears down the directory they
  // refer to.
  void TearDown() override {
    printer_setting.reset();
    here.reset();
    DosTestDirectory::TearDown();
  }
  std::optional<platform::working_directory> here;
  std::optional<platform::environment_setting> printer_setting;
  // The declaration order matters: tk, ctx and kernel are built from members declared above them.
  test_support::HeadlessMachine hm;
  ui::Toolkit tk{hm.machine};
  systems::system_state sys;
  graphics::graphics_settings settings;
  graphics::graphics_state state;
  graphics::system_plot_state plots;
  graphics::system_plot_context ctx{tk, sys, settings, state, plots};
  graphics::Kernel kernel{hm.machine, state};
};

TEST_F(CursorHardCopy, ThePrintShowsCursorAndReadOutsButNotTheMessage) {
  settings.graphics_card = 4;
  kernel.open_graphics(4);
  state.drawing_colour = 4;
  for (int k = 0; k <= 540; ++k) plots.cursor_table.push_back({k / 1080.0L, -3.5L});
  hm.type("<Right><PrtSc>");
  EXPECT_THROW(graphics::frequency_cursor(ctx, kernel, 0, "dB"), test_support::program_ended);

  const common::Framebuffer& screen = hm.machine.framebuffer;
  common::Framebuffer paper;
  paper.resize(screen.width(), screen.height());
  // Both flags keep the final comparison from passing emptily: the message must be on the screen
  // for its absence on paper to mean something, and the read-outs must have ink outside the
  // blanked band.
  bool message_shown = false, read_out_inked = false;
  for (int y = 0; y < screen.height(); ++y)
    for (int x = 0; x < screen.width(); ++x) {
      const bool in_band = x >= 400 && x <= 600 && y <= 15;
      message_shown |= in_band && screen.pixel(x, y) != 0;
      read_out_inked |= !in_band && y <= 15 && screen.pixel(x, y) != 0;
      paper.set_pixel(x, y, in_band ? 0 : screen.pixel(x, y));
    }
  EXPECT_TRUE(message_shown);
  EXPECT_TRUE(read_out_inked);
  EXPECT_EQ(paper.pixel(330, 200), 5);
  // The expected print is the screen with columns 400 to 600 of the top strip blanked, turned into
  // printer bytes and closed by a carriage return and line feed.
  const std::string expected =
      graphics::band_bytes(paper, graphics::plot_extent(4), graphics::band_layout_for(settings.printer_pins, 4)) + "\r\n";
  EXPECT_TRUE(contents_of("printer.out") == expected);
}

class PoleZeroCursorTest : public PlotCursorTest {
 protected:
  // The added Esc makes the cursor return its final position.
  graphics::pole_zero_cursor_position run_cursor(const std::string& keys) {
    hm.type(keys + "<Esc>");
    return graphics::pole_zero_cursor(ctx, kernel, geometry);
  }
  // The longest magnitude is 2, a unit is 100 columns or 110 rows, and the origin is at column
  // 336, row 240.
  graphics::pole_zero_geometry geometry{2, 100, 110, 336, 240};
};

TEST_F(PoleZeroCursorTest, UpTurnsTheShownAngleUpAndItWrapsAtAHalfTurn) {
  struct turn_case {
    std::string keys;
    int shown;
  };
  // The stored angle runs from -179 to 180 and <Up> lowers it. After 179 presses it is -179; the
  // next gives 180, shown as -180.
  const turn_case cases[] = {
      {"<Up>", 1},
      {repeated("<Up>", 179), 179},
      {repeated("<Up>", 180), -180},
      {repeated("<Up>", 181), -179},
      {"<Down>", -1},
      {repeated("<Down>", 180), -180},
      // One more from 180 comes in at -179 and goes on (the shown angle is its negation).
      {repeated("<Down>", 181), 179},
  };
  for (const turn_case& c : cases) EXPECT_EQ(-run_cursor(c.keys).angle, c.shown) << c.keys.size();
  EXPECT_EQ(graphics::turned_angle(180, 1), -179);
  EXPECT_EQ(graphics::turned_angle(-179, -1), 180);
}

TEST_F(PoleZeroCursorTest, TheMagnitudeGrowsUpToTheSemiAxisAndShrinksToZero) {
  // A pixel's worth uses the geometric mean of the two scales, about 0.00953. <Right> adds five of
  // these and <Ctrl+Right> one, hence the six.
  const long double pixel_worth = 1 / std::sqrt(100.0L * 110);
  EXPECT_NEAR(run_cursor("<Right><Ctrl+Right>").magnitude, 1 + 6 * pixel_worth, 1e-15L);
  // It stops once it has reached R.
  const long double longest = run_cursor(repeated("<Right>", 200)).magnitude;
  // The last step may overshoot: from 1, 21 steps of about 0.0477 give roughly 2.001, and further
  // presses add nothing.
  EXPECT_GE(longest, 2);
  EXPECT_LT(longest, 2 + 5 * pixel_worth);
  // Thirty steps would take off about 1.43, more than the starting 1, so the result must be held
  // at exactly 0.
  EXPECT_EQ(run_cursor(repeated("<Left>", 30)).magnitude, 0);
}

TEST_F(PoleZeroCursorTest, TheVectorAndItsReadOutsShowWhereItPoints) {
  hm.type("<Up>");
  EXPECT_THROW(graphics::pole_zero_cursor(ctx, kernel, geometry), test_support::program_ended);
  // Shown angle 1 degree: the vector ends at (336 + 100, 240 - 2).
  EXPECT_EQ(pixel(436, 238), 5);
  EXPECT_EQ(pixel(336 + 50, 239), 5);
  EXPECT_TRUE(strip_shows(56, "Magnitud : 1.000000E+00"));
  // One degree is 1/360 = 0.0027777... of a full turn; the expected digits are cut, not rounded to
  // 2.778.
  EXPECT_TRUE(strip_shows(200, "Fase : 2pi 2.777E-03 rads = 1 grados"));
  hm.type("<Esc>");
}

}  // namespace
}  // namespace graphics_test
