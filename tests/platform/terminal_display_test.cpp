/*
 * Drives a TerminalDisplay over a real curses session whose terminal is a temporary file, and
 * checks both sides: the cells curses holds and the bytes written. A test edits screen_, and for
 * plots a framebuffer, then calls the fixture's present(), which returns just the bytes of that
 * call, so an empty string means nothing was sent. The session gets its size before the display is
 * built on it, and the display is destroyed before the session. Tests of the poll interval pass in
 * their own clock values instead of sleeping.
 */
#include "platform/terminal_display.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/cp437.h"
#include "platform/curses_api.h"
#include "platform/curses_session.h"
#include "platform/terminal_graphics.h"
#include "sixel_decoder.h"

namespace platform {
namespace {

// A curses screen of a 16-colour xterm writing into a file: what curses holds can be read
// back, and what the terminal would receive is counted.
class TerminalDisplayTest : public ::testing::Test {
 protected:
  // Short names for the two reasons. present() below defaults to key_wait, which shows a change at
  // once; poll may hold a sixel image back.
  static constexpr auto key_wait = TerminalDisplay::present_reason::key_wait;
  static constexpr auto poll = TerminalDisplay::present_reason::poll;

  void SetUp() override {
    // The locale must be UTF-8 before curses starts, or glyphs such as ñ and ╔ could not be
    // written as multibyte characters.
    std::setlocale(LC_CTYPE, "C.UTF-8");
    ASSERT_NE(output_, nullptr);
    session_ = CursesSession::open("xterm-256color", fileno(output_), input_);
    ASSERT_NE(session_, nullptr);
    session_->resize(TextScreen::rows, TextScreen::columns);
    display_.emplace(*session_);
  }
  // The display works on the session and the session writes to output_, so they go in that order
  // before the files are closed. TearDown also runs when an ASSERT in SetUp has failed, so output_
  // may still be null here.
  void TearDown() override {
    display_.reset();
    session_.reset();
    if (output_ != nullptr) std::fclose(output_);
    close(input_);
  }

  // What the terminal received for one present.
  std::string present(const common::Framebuffer* graphics = nullptr,
                      TerminalDisplay::present_reason reason = key_wait, std::uint64_t now_ms = 0) {
    // The descriptor keeps its offset across a truncation. Without the seek the next write would
    // land beyond the new end, and the gap would count as zero bytes in st_size.
    const int fd = fileno(output_);
    EXPECT_EQ(ftruncate(fd, 0), 0);
    lseek(fd, 0, SEEK_SET);
    display_->present(screen_, graphics, reason, now_ms);
    struct stat status {};
    fstat(fd, &status);
    std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
    // pread leaves the offset alone. Only bytes that have reached the descriptor are seen, so the
    // display must have flushed by the time its present returns.
    EXPECT_EQ(pread(fd, bytes.data(), bytes.size(), 0), status.st_size);
    return bytes;
  }

  // A cell is two bytes in video memory: the code page 437 character, then its attribute.
  void put(int column, int row, std::uint8_t ch, std::uint8_t attr) {
    std::uint8_t* cell = screen_.video() + TextScreen::offset(column, row);
    cell[0] = ch;
    cell[1] = attr;
  }
  void write(int column, int row, const std::string& cp437, std::uint8_t attr) {
    for (char c : cp437) put(column++, row, static_cast<std::uint8_t>(c), attr);
  }

  // The colours are curses numbers, not PC ones: blue is 4 here and 1 in an attribute byte.
  struct shown_cell {
    wchar_t glyph;
    short foreground, background;
    attr_t renditions;
  };
  // Unpacks the complex character, then turns its colour pair into two colours. mvin_wch moves the
  // cursor of stdscr, so a test of the cursor position must not read cells first.
  static shown_cell cell_in_curses(int column, int row) {
    cchar_t cell;
    mvin_wch(row, column, &cell);
    wchar_t text[CCHARW_MAX + 1] = {};
    attr_t renditions = 0;
    short pair = 0;
    getcchar(&cell, text, &renditions, &pair, nullptr);
    short fg = -1, bg = -1;
    pair_content(pair, &fg, &bg);
    // The mask drops the colour pair bits and other flags, so a test can compare with a single
    // rendition by equality.
    return {text[0], fg, bg, renditions & (A_BOLD | A_UNDERLINE | A_REVERSE)};
  }
  // One char per column, so an index into the string is a column. The cast keeps only the low byte
  // of a glyph: ASCII text compares well, but a line character such as U+2500 becomes 0x00.
  static std::string row_in_curses(int row) {
    std::string text;
    for (int column = 0; column < COLS; ++column) text += static_cast<char>(cell_in_curses(column, row).glyph);
    return text;
  }

  std::FILE* output_ = std::tmpfile();
  int input_ = open("/dev/null", O_RDONLY);
  std::unique_ptr<CursesSession> session_;
  std::optional<TerminalDisplay> display_;
  TextScreen screen_;
};

// The low half of an attribute is the foreground and the high half the background. 0x4E gives 14,
// bright yellow, on 4, red; PC colour 4 must come out as curses COLOR_RED, which is 1. Bright
// foregrounds are the base colour plus 8.
TEST_F(TerminalDisplayTest, DrawsCodePage437InThePcColours) {
  EXPECT_EQ(display_->depth(), colour_depth::sixteen);
  struct cell_case {
    std::uint8_t ch, attr;
    wchar_t glyph;
    short fg, bg;
  };
  const std::vector<cell_case> cases = {
      {'A', 0x1F, L'A', COLOR_WHITE + 8, COLOR_BLUE},
      {164, 0x71, L'ñ', COLOR_BLUE, COLOR_WHITE},
      {0, 0x07, L' ', COLOR_WHITE, COLOR_BLACK},
      {1, 0x4E, L'☺', COLOR_YELLOW + 8, COLOR_RED},
      {0xC9, 0x1A, L'╔', COLOR_GREEN + 8, COLOR_BLUE},
      {0xB0, 0x30, L'░', COLOR_BLACK, COLOR_CYAN},
  };
  // The cases lie side by side on row 4 from column 10, so one present draws them all and the
  // second loop finds them by the same index.
  for (std::size_t i = 0; i < cases.size(); ++i)
    put(static_cast<int>(10 + i), 4, cases[i].ch, cases[i].attr);
  present();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const shown_cell got = cell_in_curses(static_cast<int>(10 + i), 4);
    EXPECT_EQ(got.glyph, cases[i].glyph) << "character " << int(cases[i].ch);
    EXPECT_EQ(got.foreground, cases[i].fg) << "character " << int(cases[i].ch);
    EXPECT_EQ(got.background, cases[i].bg) << "character " << int(cases[i].ch);
  }
}

// In mode 7 the attribute selects a rendition instead of colours: 0x70 is reverse, 0x01
// underlined, 0x0F bold, and 0x00 must hide its character.
TEST_F(TerminalDisplayTest, MonochromeModeDrawsRenditions) {
  screen_.video_mode = 7;
  put(0, 0, 'r', 0x70);
  put(1, 0, 'u', 0x01);
  put(2, 0, 'b', 0x0F);
  put(3, 0, 'i', 0x00);
  present();
  EXPECT_EQ(cell_in_curses(0, 0).renditions, A_REVERSE);
  EXPECT_EQ(cell_in_curses(1, 0).renditions, A_UNDERLINE);
  EXPECT_EQ(cell_in_curses(2, 0).renditions, A_BOLD);
  EXPECT_EQ(cell_in_curses(3, 0).glyph, L' ') << "invisible attribute";
}

TEST_F(TerminalDisplayTest, SendsOnlyWhatChanged) {
  // Neighbouring cells differ, so curses can't shorten the output with repeats or erasures. The 80
  // x 25 screen then costs more than its 2000 characters, which is how a full repaint is told from
  // a small update.
  for (int row = 0; row < TextScreen::rows; ++row)
    for (int column = 0; column < TextScreen::columns; ++column)
      put(column, row, static_cast<std::uint8_t>('a' + (row + column) % 26), row < 3 ? 0x17 : 0x1F);
  const std::string first = present();
  EXPECT_GT(first.size(), 2000u);

  EXPECT_EQ(present(), "") << "nothing changed";

  // Character 164 must arrive as the UTF-8 bytes of ñ. The limit of 64 bytes leaves room for the
  // cursor moves and colour changes round one cell.
  put(40, 12, 164, 0x1F);
  const std::string one_cell = present();
  EXPECT_NE(one_cell.find("ñ"), std::string::npos);
  EXPECT_LT(one_cell.size(), 64u) << "a one-cell change must not repaint";

  // The character stays 164 and only the attribute changes, so a comparison of characters alone
  // would miss this.
  put(40, 12, 164, 0x4E);
  EXPECT_LT(present().size(), 64u) << "an attribute change alone";

  display_->invalidate();
  EXPECT_GT(present().size(), 2000u) << "invalidate repaints everything";
}

TEST_F(TerminalDisplayTest, ShowsTheCursorWhereAndAsTheScreenHasIt) {
  screen_.cursor_column = 12;
  screen_.cursor_row = 7;
  present();
  EXPECT_EQ(getcury(stdscr), 7);
  EXPECT_EQ(getcurx(stdscr), 12);

  put(70, 20, 'x', 0x07);  // drawing elsewhere leaves the cursor in place
  present();
  EXPECT_EQ(getcury(stdscr), 7);
  EXPECT_EQ(getcurx(stdscr), 12);

  // ESC [?25l hides the cursor and ESC [?25h shows it. ESC [1 q selects a blinking block and ESC
  // [3 q a blinking underline.
  screen_.cursor_start = 0x20;  // hidden by the toolkit's start line 32
  EXPECT_NE(present().find("\x1b[?25l"), std::string::npos);
  screen_.cursor_start = 0;  // 0..7: the insert-mode block
  const std::string block = present();
  EXPECT_NE(block.find("\x1b[?25h"), std::string::npos);
  EXPECT_NE(block.find("\x1b[1 q"), std::string::npos);
  screen_.cursor_start = 6;  // 6..7: the overwrite line
  // Equality shows that a change of shape alone sends the shape and nothing else: no second show
  // sequence and no cursor move.
  EXPECT_EQ(present(), "\x1b[3 q");
}

// On 24 rows the title row (the top row as first presented) is folded away; a window over it
// brings it back and folds the bottom row instead, until the title is there again.
TEST_F(TerminalDisplayTest, TwentyFourRowsFoldTheTitleRowWhileNoWindowCoversIt) {
  write(2, 0, "Titulo", 0x70);
  write(0, 1, "Modo", 0x17);
  write(0, 24, "Pie", 0x1F);
  // With 24 rows and the title folded, screen row 1 is drawn on terminal row 0 and screen row 24
  // on terminal row 23.
  session_->resize(24, 80);
  present();
  EXPECT_EQ(row_in_curses(0).substr(0, 4), "Modo");
  EXPECT_EQ(row_in_curses(23).substr(0, 3), "Pie");

  screen_.cursor_row = 1;
  screen_.cursor_column = 3;
  screen_.cursor_start = 6;
  EXPECT_NE(present().find("\x1b[?25h"), std::string::npos);
  screen_.cursor_row = 0;  // on the folded row: hidden
  EXPECT_NE(present().find("\x1b[?25l"), std::string::npos);

  // Three line characters and seven letters, ten cells in all. Row 0 no longer matches the title
  // first presented, so rows 0 to 23 are shown and "Pie" on row 24 is folded away.
  write(0, 0, "\xDA\xC4\xC4Ventana", 0x1F);
  present();
  EXPECT_EQ(row_in_curses(0).substr(3, 7), "Ventana");
  EXPECT_EQ(row_in_curses(1).substr(0, 4), "Modo");
  EXPECT_EQ(row_in_curses(23).find("Pie"), std::string::npos);

  // All ten cells of the window go back to 0 before the title is written, since a leftover
  // character would keep the row different from the title as first presented.
  for (int column = 0; column < 10; ++column) put(column, 0, 0, 0);
  write(2, 0, "Titulo", 0x70);
  present();
  EXPECT_EQ(row_in_curses(0).find("Titulo"), std::string::npos);
  EXPECT_EQ(row_in_curses(0).substr(0, 4), "Modo");
  EXPECT_EQ(row_in_curses(23).substr(0, 3), "Pie");
}

TEST_F(TerminalDisplayTest, ATooSmallTerminalShowsAMessageUntilItGrowsBack) {
  write(0, 0, "Menu", 0x17);
  write(0, 24, "Pie", 0x1F);
  present();

  // One row short of the 24 that folding can serve. A resize after a present is followed by
  // invalidate, here and on growing back.
  session_->resize(23, 80);
  display_->invalidate();
  present();
  bool message_found = false;
  // The whole terminal is searched, so the test does not depend on where the message is placed.
  for (int row = 0; row < LINES; ++row)
    message_found |= row_in_curses(row).find(TerminalDisplay::too_small_message) != std::string::npos;
  EXPECT_TRUE(message_found);
  EXPECT_EQ(row_in_curses(0).find("Menu"), std::string::npos);

  write(0, 0, "Otro", 0x17);  // the screen goes on changing meanwhile
  present();
  session_->resize(25, 100);
  display_->invalidate();
  present();
  // The text written while the message was up must appear, so the display can't return to the
  // picture it had before the terminal shrank.
  EXPECT_EQ(row_in_curses(0).substr(0, 4), "Otro");
  EXPECT_EQ(row_in_curses(24).substr(0, 3), "Pie");
}

TEST_F(TerminalDisplayTest, GraphicsModesShowANoticeAndTextComesBack) {
  write(0, 0, "Menu", 0x17);
  present();
  // No framebuffer is passed, so the text must give way even without a picture to draw. Back in
  // mode 3 "Menu" has to be drawn again although its cells never changed.
  screen_.video_mode = 0x12;
  present();
  EXPECT_EQ(row_in_curses(0).find("Menu"), std::string::npos);
  screen_.video_mode = 3;
  present();
  EXPECT_EQ(row_in_curses(0).substr(0, 4), "Menu");
}

// A plot in a graphics mode: a frame and a polyline, on a terminal with or without sixel.
class TerminalDisplayPictureTest : public TerminalDisplayTest {
 protected:
  void SetUp() override {
    TerminalDisplayTest::SetUp();
    screen_.video_mode = 0x12;
    picture_.resize(64, 40);
    for (int x = 0; x < 64; ++x) {
      picture_.set_pixel(x, 0, 15);
      picture_.set_pixel(x, 39, 15);
      // The polyline runs between y = 17 and y = 23, clear of both frame lines and of row 10,
      // where change_picture draws.
      picture_.set_pixel(x, 20 + (x % 7) - 3, 14);
    }
  }
  // Each call sets another pixel, (1, 10), then (2, 10) and so on; setting the same one twice
  // would leave the picture unchanged.
  void change_picture() { picture_.set_pixel(++changes_, 10, 12); }
  static bool has_image(const std::string& bytes) {
    return bytes.find("\x1bP") != std::string::npos && bytes.find("\x1b\\") != std::string::npos;
  }
  static bool has_notice(const std::string& bytes) {
    return bytes.find(full_picture_notice) != std::string::npos;
  }
  static bool clears_terminal(const std::string& bytes) {
    return bytes.find("\x1b[2J") != std::string::npos;
  }

  common::Framebuffer picture_;
  int changes_ = 0;
};

TEST_F(TerminalDisplayPictureTest, WithoutSixelThePictureIsBrailleOverTheNotice) {
  const std::string bytes = present(&picture_);
  EXPECT_FALSE(has_image(bytes));
  EXPECT_TRUE(has_notice(bytes));
  // E2 A0 starts the UTF-8 form of braille U+2800 to U+283F, the patterns that use only the upper
  // three dot rows.
  EXPECT_NE(bytes.find("\xE2\xA0"), std::string::npos) << "braille cells";
  EXPECT_EQ(present(&picture_), "") << "nothing changed";
  change_picture();
  EXPECT_NE(present(&picture_, poll, 10), "") << "braille never waits in a poll";
  change_picture();
  EXPECT_NE(present(&picture_, poll, 20), "");
}

TEST_F(TerminalDisplayPictureTest, WithSixelThePictureIsAnImageFromTheHomePosition) {
  display_->use_sixel();
  const std::string bytes = present(&picture_);
  ASSERT_TRUE(has_image(bytes));
  EXPECT_FALSE(has_notice(bytes));
  // The image goes to the terminal past curses, whose own screen must be blank meanwhile.
  for (int row = 0; row < LINES; ++row)
    EXPECT_EQ(row_in_curses(row).find_first_not_of(' '), std::string::npos) << "row " << row;
  const test_support::sixel_image image = test_support::decode_sixel(bytes);
  ASSERT_TRUE(image.ok) << image.error;
  EXPECT_EQ(bytes.substr(image.begin - 3, 3), "\x1b[H") << "the image starts at the home position";
  EXPECT_EQ(bytes.substr(image.end), "\x1b[H") << "and the cursor goes back there";
  // 80 x 25 cells of 8 x 16 pixels less the bottom row: 640 x 384, nine times 64 x 40.
  EXPECT_EQ(image.width, 576);
  // The scale is a whole number: 640 / 64 allows 10 and 384 / 40 allows 9.6, so the height limits
  // it to 9.
  EXPECT_EQ(image.height, 360);
  // Picture pixel 5 starts at image column 45. Sixel colours are given in percent, so the expected
  // colour is converted the same way.
  EXPECT_EQ(image.at(9 * 5, 0), test_support::rgb_in_percent(picture_.rgb_at(5, 0)));

  EXPECT_EQ(present(&picture_), "") << "nothing changed";
  change_picture();
  const std::string again = present(&picture_);
  EXPECT_TRUE(has_image(again));
  EXPECT_FALSE(clears_terminal(again)) << "an image of the same size covers the last one";
}

TEST_F(TerminalDisplayPictureTest, PollsSendAChangedImageOnlyAfterTheInterval) {
  const std::uint64_t interval = TerminalDisplay::sixel_poll_interval_ms;
  display_->use_sixel();
  ASSERT_TRUE(has_image(present(&picture_, poll, 1000))) << "a new view is shown at once";
  change_picture();
  EXPECT_EQ(present(&picture_, poll, 1001), "");
  EXPECT_EQ(present(&picture_, poll, 1000 + interval - 1), "");
  // This image goes out one millisecond before the interval has passed and restarts the count at
  // 1000 + interval - 1.
  EXPECT_TRUE(has_image(present(&picture_, key_wait, 1000 + interval - 1)))
      << "a key wait shows everything";
  EXPECT_EQ(present(&picture_, poll, 1000 + interval), "") << "nothing changed since";
  change_picture();
  // One millisecond short of the interval after the key wait's image. Counted from the first image
  // at 1000 it would already be due.
  EXPECT_EQ(present(&picture_, poll, 1000 + 2 * interval - 2), "");
  EXPECT_TRUE(has_image(present(&picture_, poll, 1000 + 2 * interval - 1)))
      << "the interval counts from the last image sent";
}

TEST_F(TerminalDisplayPictureTest, LeavingTheImageClearsTheTerminalForReal) {
  write(0, 0, "Menu", 0x17);
  screen_.video_mode = 3;
  // Text is presented first, so curses believes "Menu" is on the terminal. After the image that
  // belief is wrong, and the unchanged cells must be sent again.
  present(&picture_);
  display_->use_sixel();
  screen_.video_mode = 0x12;
  ASSERT_TRUE(has_image(present(&picture_)));

  screen_.video_mode = 3;  // back to text: curses must not trust its idea of the terminal
  const std::string text = present(&picture_);
  EXPECT_TRUE(clears_terminal(text));
  EXPECT_NE(text.find("Menu"), std::string::npos);
  EXPECT_FALSE(has_image(text));

  screen_.video_mode = 0x12;
  ASSERT_TRUE(has_image(present(&picture_)));
  // The room of 640 x 384 takes 32 x 20 pixels 19 times, since 384 / 20 is 19.2. The new image is
  // 608 x 380 and would cover the old 576 x 360, yet a change of size still clears the terminal.
  picture_.resize(32, 20);  // a new picture of another size
  const std::string smaller = present(&picture_);
  EXPECT_TRUE(clears_terminal(smaller));
  EXPECT_EQ(test_support::decode_sixel(smaller).width, 32 * 19);
}

TEST_F(TerminalDisplayPictureTest, TheImageFollowsTheTerminalsSizeInPixels) {
  display_->use_sixel();
  present(&picture_);
  // The width would allow 1280 / 64 = 20 times, the height only 576 / 40 = 14.4, so the scale is
  // 14.
  display_->set_terminal_pixels({1280, 600});  // cells of 16 x 24: room 1280 x 576
  display_->invalidate();
  const test_support::sixel_image image = test_support::decode_sixel(present(&picture_));
  ASSERT_TRUE(image.ok) << image.error;
  EXPECT_EQ(image.width, 64 * 14);
  EXPECT_EQ(image.height, 40 * 14);
}

TEST_F(TerminalDisplayPictureTest, AnEmptyFramebufferFallsBackToBraille) {
  display_->use_sixel();
  // Never given a size, so there is nothing to scale into an image. The last check shows that the
  // fallback does not switch sixel off for later pictures.
  common::Framebuffer empty;
  const std::string bytes = present(&empty);
  EXPECT_FALSE(has_image(bytes));
  EXPECT_TRUE(has_notice(bytes));
  EXPECT_TRUE(has_image(present(&picture_)));
}

}  // namespace
}  // namespace platform
