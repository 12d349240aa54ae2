/*
 * Checks plots as braille at three levels: the renderer alone, the display on a curses screen, and
 * the complete front-end on a pseudo-terminal. The renderer packs 2 x 4 dots into a cell, shrinks
 * a picture to fit but never enlarges it, and keeps thin lines visible. The display centres the
 * result and keeps the bottom row for a notice, so the picture has one row less than the terminal.
 * Most expected positions come from that arithmetic, so a change to the scaling or to the notice
 * row moves them.
 */
#include "platform/terminal_graphics.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/curses_api.h"
#include "platform/curses_session.h"
#include "platform/terminal_display.h"
#include "platform/terminal_frontend.h"
#include "pseudo_terminal.h"
#include "support/headless_machine.h"

namespace platform {
namespace {

// A picture without rows gives an empty list, which is what the cases with no room and no picture
// expect.
std::vector<std::string> rows_of(const braille_picture& picture) {
  std::vector<std::string> rows;
  for (int row = 0; row < picture.rows; ++row) rows.push_back(picture.row_text(row));
  return rows;
}

// Both ends are included: 0 to 3 colours four pixels, and the whole of a 640 x 480 screen is 0, 0,
// 639, 479.
void fill(common::Framebuffer& framebuffer, int left, int top, int right, int bottom, std::uint8_t colour) {
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) framebuffer.set_pixel(x, y, colour);
}

TEST(BrailleRenderer, InkedPixelsBecomeTheirDots) {
  struct render_case {
    const char* what;
    int width, height;
    std::function<void(common::Framebuffer&)> draw;
    int max_columns, max_rows;
    std::vector<std::string> expected;
  };
  // The left dots of a cell add 1, 2, 4 and 0x40 from top to bottom, the right ones 8, 0x10, 0x20
  // and 0x80, all on top of U+2800. A line at y = 1 sets 2 and 0x10, so each cell is U+2812. A
  // cell without ink is a plain space, not U+2800. In the scaled cases a dot is set if any pixel
  // of its block has ink: 16 x 16 pixels become 2 x 2 dots, and the pixel at (15, 0) still sets
  // the upper right one.
  const std::vector<render_case> cases = {
      {"top-left pixel", 2, 4, [](common::Framebuffer& f) { f.set_pixel(0, 0, 15); }, 10, 10, {"⠁"}},
      {"bottom-right pixel", 2, 4, [](common::Framebuffer& f) { f.set_pixel(1, 3, 1); }, 10, 10, {"⢀"}},
      {"pixel in the second cell", 4, 4, [](common::Framebuffer& f) { f.set_pixel(2, 2, 7); }, 10, 10,
       {" ⠄"}},
      {"background colour 0 is no ink", 4, 4, [](common::Framebuffer& f) { f.clear(0); }, 10, 10,
       {"  "}},
      {"horizontal line", 4, 4, [](common::Framebuffer& f) { fill(f, 0, 1, 3, 1, 2); }, 10, 10,
       {"⠒⠒"}},
      {"vertical line over two rows", 2, 8, [](common::Framebuffer& f) { fill(f, 0, 0, 0, 7, 3); }, 10,
       10, {"⡇", "⡇"}},
      {"full ink", 4, 8, [](common::Framebuffer& f) { f.clear(9); }, 10, 10, {"⣿⣿", "⣿⣿"}},
      {"odd size leaves the last cell part-used", 3, 5, [](common::Framebuffer& f) { f.clear(9); }, 10,
       10, {"⣿⡇", "⠉⠁"}},
      // 8 x 8 into 2 x 4 dots: the width limits, the square stays square (2 x 2 dots).
      {"scaled down keeping the aspect", 8, 8, [](common::Framebuffer& f) { f.clear(4); }, 1, 1, {"⠛"}},
      {"one-pixel line survives scaling", 8, 8, [](common::Framebuffer& f) { fill(f, 0, 7, 7, 7, 4); },
       1, 1, {"⠒"}},
      {"lone pixel survives scaling", 16, 16, [](common::Framebuffer& f) { f.set_pixel(15, 0, 5); }, 1,
       1, {"⠈"}},
      {"no room", 4, 4, [](common::Framebuffer& f) { f.clear(1); }, 0, 5, {}},
      {"no picture", 0, 0, [](common::Framebuffer&) {}, 10, 10, {}},
  };
  for (const render_case& c : cases) {
    common::Framebuffer framebuffer;
    framebuffer.resize(c.width, c.height);
    c.draw(framebuffer);
    EXPECT_EQ(rows_of(render_braille(framebuffer, c.max_columns, c.max_rows)), c.expected)
        << c.what;
  }
}

TEST(BrailleRenderer, APlotScreenFillsTheTerminalAndKeepsItsEdges) {
  struct fit_case {
    int width, height, max_columns, max_rows;
    int columns, rows;
  };
  // The smaller of the two ratios sets the scale, and a part-filled cell counts whole. 80 x 24
  // cells hold 160 x 96 dots: 640 x 480 shrinks by 5 for its height, while 640 x 200 shrinks by 4
  // for its width, and its 50 dot rows need 13 cells.
  const std::vector<fit_case> cases = {
      {640, 480, 80, 24, 64, 24},    // height limits: 128 x 96 dots
      {640, 200, 80, 24, 80, 13},    // width limits: 160 x 50 dots
      {800, 600, 200, 60, 160, 60},  // 320 x 240 dots
      {640, 480, 400, 200, 320, 120},  // room enough: one dot per pixel, never enlarged
  };
  for (const fit_case& c : cases) {
    common::Framebuffer framebuffer;
    framebuffer.resize(c.width, c.height);
    // A one-pixel frame round the screen: every edge must still show.
    fill(framebuffer, 0, 0, c.width - 1, 0, 15);
    fill(framebuffer, 0, c.height - 1, c.width - 1, c.height - 1, 15);
    fill(framebuffer, 0, 0, 0, c.height - 1, 15);
    fill(framebuffer, c.width - 1, 0, c.width - 1, c.height - 1, 15);
    const braille_picture picture = render_braille(framebuffer, c.max_columns, c.max_rows);
    const std::string where = std::to_string(c.width) + "x" + std::to_string(c.height);
    // The sizes are asserted first because the cell positions below are computed from them.
    ASSERT_EQ(picture.columns, c.columns) << where;
    ASSERT_EQ(picture.rows, c.rows) << where;
    const int middle_column = picture.columns / 2;
    const int middle_row = picture.rows / 2;
    EXPECT_NE(picture.at(middle_column, 0).glyph, U' ') << where << " top edge";
    EXPECT_NE(picture.at(middle_column, picture.rows - 1).glyph, U' ') << where << " bottom";
    EXPECT_NE(picture.at(0, middle_row).glyph, U' ') << where << " left edge";
    EXPECT_NE(picture.at(picture.columns - 1, middle_row).glyph, U' ') << where << " right";
    // The frame must not spread inwards when its pixels are merged into dots.
    EXPECT_EQ(picture.at(middle_column, middle_row).glyph, U' ') << where << " inside";
  }
}

TEST(BrailleRenderer, ACellTakesTheColourOfItsMostFrequentInkAsShownByThePalette) {
  common::Framebuffer framebuffer;
  framebuffer.resize(6, 4);
  // Pixel (1, 3) stays colour 0 and is not counted as ink. Cell 0 therefore has six votes for
  // colour 4 and one for colour 2.
  fill(framebuffer, 0, 0, 1, 2, 4);  // cell 0: six red pixels and one green
  framebuffer.set_pixel(0, 3, 2);
  fill(framebuffer, 2, 0, 3, 0, 4);  // cell 1: two red, two cyan: the lower index (cyan) wins
  fill(framebuffer, 2, 1, 3, 1, 3);
  fill(framebuffer, 4, 0, 5, 3, 9);  // cell 2: colour 9, remapped below
  // Votes are counted by colour index and only the winner goes through the palette. Entry 4 set to
  // 63 shows white, so cell 0 reports 15 although its pixels hold 4.
  framebuffer.set_palette_entry(4, 63);
  framebuffer.set_palette_entry(9, 0);  // drawn in black until the palette reveals it
  const braille_picture picture = render_braille(framebuffer, 10, 10);
  ASSERT_EQ(picture.columns, 3);
  EXPECT_EQ(picture.at(0, 0).colour, 15) << "palette entry 4 shows white";
  EXPECT_EQ(picture.at(1, 0).colour, 3);
  EXPECT_EQ(picture.at(2, 0).colour, 0);
  // Ink is decided by the index, not by the colour shown. All eight dots are there in black, and a
  // later palette change alone can make them visible.
  EXPECT_EQ(picture.at(2, 0).glyph, U'⣿') << "hidden ink still has its dots";
}

TEST(BrailleRenderer, NearestPcColour) {
  struct colour_case {
    std::uint32_t rgb;
    std::uint8_t pc;
  };
  // Most values are exact PC colours. 0xAAAA00 is none of them: brown, 0xAA5500, is nearest, as it
  // differs by 0x55 in green alone.
  const std::vector<colour_case> cases = {
      {0x000000, 0},  {0x0000AA, 1},  {0xAA5500, 6},  {0xAAAA00, 6},  {0x555555, 8},
      {0xFFFFFF, 15}, {0xFF5555, 12}, {0x00AAAA, 3},  {0x5555FF, 9},  {0xAA00AA, 5},
  };
  for (const colour_case& c : cases)
    EXPECT_EQ(nearest_pc_colour(c.rgb), c.pc) << std::hex << c.rgb;
}

// The display on a curses screen that writes into a file; what curses holds is read back.
class GraphicsDisplayTest : public ::testing::Test {
 protected:
  // The display is not built here, because each test first picks its own terminal size through
  // open_terminal.
  void SetUp() override {
    std::setlocale(LC_CTYPE, "C.UTF-8");
    ASSERT_NE(output_, nullptr);
    session_ = CursesSession::open("xterm-256color", fileno(output_), input_);
    ASSERT_NE(session_, nullptr);
    screen_.video_mode = 0x12;
    framebuffer_.resize(640, 480);
  }
  // Display, session and file go in the order of their dependence, and the null check covers a
  // SetUp that failed before the session was opened.
  void TearDown() override {
    display_.reset();
    session_.reset();
    if (output_ != nullptr) std::fclose(output_);
    close(input_);
  }
  // The resize comes first, so the display starts with the size the test asks for.
  void open_terminal(int lines, int columns) {
    session_->resize(lines, columns);
    display_.emplace(*session_);
  }

  // curses takes the row before the column, the reverse of this function's order.
  static wchar_t glyph_at(int column, int row) {
    cchar_t cell;
    mvin_wch(row, column, &cell);
    wchar_t text[CCHARW_MAX + 1] = {};
    attr_t renditions = 0;
    short pair = 0;
    getcchar(&cell, text, &renditions, &pair, nullptr);
    return text[0];
  }
  // Wide characters, one for each column, so text beyond ASCII can be searched for as it stands.
  static std::wstring row_at(int row) {
    std::wstring text;
    for (int column = 0; column < COLS; ++column) text += glyph_at(column, row);
    return text;
  }

  std::FILE* output_ = std::tmpfile();
  int input_ = open("/dev/null", O_RDONLY);
  std::unique_ptr<CursesSession> session_;
  std::optional<TerminalDisplay> display_;
  TextScreen screen_;
  common::Framebuffer framebuffer_;
};

TEST_F(GraphicsDisplayTest, ThePictureIsCentredAboveTheNoticeAndFollowsTheFramebuffer) {
  open_terminal(25, 100);
  fill(framebuffer_, 0, 0, 639, 479, 15);
  display_->present(screen_, &framebuffer_);
  // 640 x 480 in 100 x 24 cells: 128 x 96 dots, 64 columns from column 18.
  EXPECT_EQ(glyph_at(17, 0), L' ');
  EXPECT_EQ(glyph_at(18, 0), L'⣿');
  EXPECT_EQ(glyph_at(81, 23), L'⣿');
  EXPECT_EQ(glyph_at(82, 23), L' ');
  const std::wstring notice = row_at(24);
  EXPECT_NE(notice.find(L"--frontend=window"), std::wstring::npos);

  framebuffer_.clear(0);
  // One dot stands for 5 x 5 pixels here, so this single pixel sets just the first dot of the
  // first cell, and the ink of the earlier picture must be gone.
  framebuffer_.set_pixel(0, 0, 2);
  display_->present(screen_, &framebuffer_);
  EXPECT_EQ(glyph_at(18, 0), L'⠁') << "a framebuffer change is redrawn";
  EXPECT_EQ(glyph_at(19, 0), L' ');
}

TEST_F(GraphicsDisplayTest, ASmallTerminalStillShowsThePicture) {
  open_terminal(10, 40);
  fill(framebuffer_, 0, 0, 639, 479, 1);
  display_->present(screen_, &framebuffer_);
  // 640 x 480 in 40 x 9 cells: 48 x 36 dots, 24 columns from column 8.
  EXPECT_EQ(glyph_at(8, 0), L'⣿');
  EXPECT_EQ(glyph_at(31, 8), L'⣿');
  EXPECT_EQ(glyph_at(32, 8), L' ');
  // The size message is for text, which can't shrink. A picture is scaled to whatever room there
  // is.
  for (int row = 0; row < LINES; ++row)
    EXPECT_EQ(row_at(row).find(L"al menos"), std::wstring::npos) << "no size message";
}

// The front-end on a pseudo-terminal, as main sets it up.
class TerminalPlotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Stops a test that would otherwise wait for ever; TearDown cancels it once the front-end has
    // gone.
    alarm(20);
    ASSERT_TRUE(pty_.ok());
    machine_.exit_handler = [](int code) { throw test_support::program_ended{code}; };
    terminal_options options;
    options.input_fd = options.output_fd = pty_.program_side();
    options.term = "xterm-256color";
    frontend_ = make_terminal_frontend(machine_, options);
    ASSERT_NE(frontend_, nullptr);
    machine_.attach(frontend_.get());
  }
  void TearDown() override {
    frontend_.reset();
    alarm(0);
  }

  test_support::PseudoTerminal pty_;
  Machine machine_;
  std::unique_ptr<TerminalFrontend> frontend_;
};

// Nobody answers the front-end's question about the terminal here, so the picture stays in braille
// throughout.
TEST_F(TerminalPlotTest, GraphicsModeShowsTheFramebufferInBraille) {
  machine_.screen.video_mode = 0x12;
  machine_.framebuffer.resize(640, 480);
  fill(machine_.framebuffer, 0, 479, 639, 479, 14);  // the bottom line: the low dots
  frontend_->poll_keys(machine_.keyboard);
  const std::string shown = pty_.received();
  EXPECT_NE(shown.find("⣀⣀⣀⣀"), std::string::npos);
  EXPECT_EQ(shown.find("⣿"), std::string::npos);
  EXPECT_NE(shown.find(full_picture_notice), std::string::npos);

  frontend_->poll_keys(machine_.keyboard);
  EXPECT_EQ(pty_.received(), "") << "an unchanged picture is not sent again";

  // At 5 pixels to a dot, 10 x 10 pixels make the upper 2 x 2 dots of the first cell: 1, 2, 8 and
  // 0x10, or U+281B.
  fill(machine_.framebuffer, 0, 0, 9, 9, 14);  // 2 x 2 dots
  frontend_->poll_keys(machine_.keyboard);
  const std::string update = pty_.received();
  EXPECT_NE(update.find("⠛"), std::string::npos) << update;
  EXPECT_EQ(update.find(full_picture_notice), std::string::npos) << "only the change is sent";

  // The framebuffer keeps its picture; the mode alone decides that text is shown again.
  machine_.screen.video_mode = 3;
  std::uint8_t* cell = machine_.screen.video();
  cell[0] = 'H';
  cell[1] = 0x1F;
  frontend_->poll_keys(machine_.keyboard);
  EXPECT_NE(pty_.received().find("H"), std::string::npos) << "text comes back";
}

}  // namespace
}  // namespace platform
