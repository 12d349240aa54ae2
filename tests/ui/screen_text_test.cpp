/*
 * Checks text output, painting, cursor and key reading on a headless machine. Three ways of
 * counting meet here: window positions start at 1 inside the text area, write_screen,
 * paint_screen_row and the hm readers start at 1 on the whole screen, and set_cursor_position and
 * the machine's cursor fields start at 0. Tests on the fixture begin with a framed window over a
 * patterned screen and use snapshots to show what stayed untouched. The key tests build a machine
 * for each script, so no key is carried over.
 */
#include "ui/screen_text.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "common/cp437.h"
#include "platform/bios_keys.h"
#include "ui/toolkit_fixture.h"
#include "ui/windows.h"

namespace {

using common::operator""_cp;
using toolkit_test::fill_pattern;
using toolkit_test::snapshot;

class ScreenText : public toolkit_test::ToolkitFixture {
 protected:
  void SetUp() override {
    fill_pattern(hm.machine.screen.video());
    // Must be set before the window is opened. The frame takes one cell on each side, which leaves
    // 19 columns by 6 rows for text.
    tk.next_window_framed = true;
    ui::open_window(tk, 10, 5, 30, 12);  // text area 11..29 x 6..11
  }
  std::string chars(int column, int row, int count) const {
    return hm.row_text(row).substr(static_cast<std::size_t>(column - 1), static_cast<std::size_t>(count));
  }
};

TEST_F(ScreenText, WriteAtIsWindowRelativeAndLeavesTheCursorAfterTheText) {
  // Column 3, row 2 of the area is screen column 11 + 3 - 1 = 13, row 6 + 2 - 1 = 7. Four
  // characters leave the cursor at window column 7, screen column 17, where the ! goes.
  ui::write_at(tk, 3, 2, "hola");
  EXPECT_EQ(chars(13, 7, 4), "hola");
  EXPECT_EQ(hm.attr(13, 7), tk.text_attr);  // cleared by open_window, and kept
  EXPECT_EQ(ui::cursor_column(tk), 7);
  EXPECT_EQ(ui::cursor_row(tk), 2);
  ui::write_at_cursor(tk, "!");
  EXPECT_EQ(hm.ch(17, 7), '!');

  ui::write_at_attr(tk, 1, 1, "xy", 0x4F);
  EXPECT_EQ(chars(11, 6, 2), "xy");
  EXPECT_EQ(hm.attr(11, 6), 0x4F);
  EXPECT_EQ(hm.attr(12, 6), 0x4F);
  EXPECT_EQ(hm.attr(13, 6), tk.text_attr);
}

TEST_F(ScreenText, WriteAtOutsideTheTextAreaWritesNothing) {
  struct position {
    int column, row;
  };
  // Column 20 and row 7 are the first positions past the 19 x 6 area. A refused call must leave
  // the cursor alone too, hence the move to 2,2 before the loop.
  const position refused[] = {{0, 5}, {5, 0}, {0, 0}, {-1, 2}, {20, 1}, {1, 7}, {100, 100}};
  ui::go_to(tk, 2, 2);
  const auto before = snapshot(hm.machine.screen);
  for (const position& p : refused) {
    SCOPED_TRACE(std::to_string(p.column) + "," + std::to_string(p.row));
    ui::write_at(tk, p.column, p.row, "texto");
    ui::write_at_attr(tk, p.column, p.row, "texto", 0x70);
    ui::write_right(tk, p.column, p.row, "texto", 8);
    ui::paint_row(tk, p.column, p.row, 0x70, 5);
    EXPECT_EQ(snapshot(hm.machine.screen), before);
    EXPECT_EQ(ui::cursor_column(tk), 2);
    EXPECT_EQ(ui::cursor_row(tk), 2);
  }
}

TEST_F(ScreenText, LongTextsStopAtTheRightEdgeOfTheTextArea) {
  const auto before = snapshot(hm.machine.screen);
  // Window column 17 is screen column 27, so three digits fit before the frame at column 30, and
  // the cursor ends at 17 + 3 = 20.
  ui::write_at_attr(tk, 17, 6, "0123456789", 0x2F);
  EXPECT_EQ(chars(27, 11, 3), "012");
  EXPECT_EQ(hm.ch(30, 11), before[platform::TextScreen::offset(29, 10)]);  // the frame
  EXPECT_EQ(hm.attr(30, 11), before[platform::TextScreen::offset(29, 10) + 1]);
  EXPECT_EQ(ui::cursor_column(tk), 20);  // just past the area

  ui::paint_row(tk, 18, 1, 0x6E, 10);
  EXPECT_EQ(hm.attr(29, 6), 0x6E);
  EXPECT_EQ(hm.attr(30, 6), before[platform::TextScreen::offset(29, 5) + 1]);
}

TEST_F(ScreenText, WriteAtCursorOutsideTheWindowStopsAtTheScreenEdge) {
  const auto before = snapshot(hm.machine.screen);
  // Counted from 0, this is column 76, row 21, with five cells left. The cursor ends at 80, one
  // past the last column, and output from there is dropped, not continued on the next row.
  ui::set_cursor_position(tk, 75, 20);
  ui::write_at_cursor_attr(tk, "abcdefghij", 0x1A);
  EXPECT_EQ(chars(76, 21, 5), "abcde");
  EXPECT_EQ(hm.attr(80, 21), 0x1A);
  EXPECT_EQ(hm.ch(1, 22), before[platform::TextScreen::offset(0, 21)]);
  EXPECT_EQ(hm.machine.screen.cursor_column, 80);

  const auto written = snapshot(hm.machine.screen);
  ui::write_at_cursor(tk, "z");  // the cursor is off the screen now
  ui::set_cursor_position(tk, 3, 25);
  ui::write_at_cursor(tk, "z");
  ui::set_cursor_position(tk, -1, 0);
  ui::write_at_cursor(tk, "z");
  EXPECT_EQ(snapshot(hm.machine.screen), written);
}

TEST_F(ScreenText, WriteRightAlignsInItsFieldAndWidensForLongTexts) {
  struct right_case {
    const char* text;
    int width;
    const char* shown;
  };
  const right_case cases[] = {
      {"7", 4, "   7"},
      {"1234", 4, "1234"},
      {"123456", 4, "123456"},
      {"", 3, "   "},
  };
  for (const right_case& c : cases) {
    SCOPED_TRACE(c.text);
    // The dots show where the field ends: one cell more than the expected text is read back and
    // must still be a dot. "7" in width 4 fills columns 12..15, while "123456" runs on to 17.
    ui::clear_window(tk, '.', 7);
    ui::write_right_attr(tk, 2, 3, c.text, c.width, 0x3C);
    const std::string shown = c.shown;
    EXPECT_EQ(chars(12, 8, static_cast<int>(shown.size()) + 1), shown + ".");
    EXPECT_EQ(hm.attr(12, 8), 0x3C);
    ui::write_right(tk, 2, 4, c.text, c.width);
    EXPECT_EQ(chars(12, 9, static_cast<int>(shown.size()) + 1), shown + ".");
    EXPECT_EQ(hm.attr(12, 9), 7);
  }
}

TEST_F(ScreenText, WriteScreenUsesScreenCoordinatesAndKeepsAttributes) {
  const auto before = snapshot(hm.machine.screen);
  ui::go_to(tk, 1, 1);
  ui::write_screen(tk, 2, 2, "abc");
  EXPECT_EQ(chars(2, 2, 3), "abc");
  EXPECT_EQ(hm.attr(2, 2), before[platform::TextScreen::offset(1, 1) + 1]);
  EXPECT_EQ(ui::cursor_column(tk), 1);

  // Three cells are left from column 78, so the ! is cut off.
  ui::write_screen(tk, 78, 25, "xyz!");
  EXPECT_EQ(chars(78, 25, 3), "xyz");

  const auto written = snapshot(hm.machine.screen);
  const std::array<std::array<int, 2>, 4> refused = {{{0, 3}, {81, 3}, {5, 0}, {5, 26}}};
  for (const auto& [column, row] : refused) ui::write_screen(tk, column, row, "qq");
  EXPECT_EQ(snapshot(hm.machine.screen), written);
}

TEST_F(ScreenText, PaintingSetsAttributesOnly) {
  const auto before = snapshot(hm.machine.screen);
  ui::paint_window(tk, 0x5B);
  for (int row = 5; row <= 12; ++row)
    for (int column = 10; column <= 30; ++column) {
      const bool inside = column > 10 && column < 30 && row > 5 && row < 12;
      const int at = platform::TextScreen::offset(column - 1, row - 1);
      EXPECT_EQ(hm.attr(column, row), inside ? 0x5B : before[at + 1]);
      EXPECT_EQ(hm.ch(column, row), before[at]);
    }

  // Ten cells from column 78 are cut to three. Column 1 of row 2 is checked because it follows
  // column 80 in video memory, where an uncut run would go on.
  ui::paint_screen_row(tk, 78, 1, 0x71, 10);
  EXPECT_EQ(hm.attr(77, 1), before[platform::TextScreen::offset(76, 0) + 1]);
  EXPECT_EQ(hm.attr(78, 1), 0x71);
  EXPECT_EQ(hm.attr(80, 1), 0x71);
  EXPECT_EQ(hm.attr(1, 2), before[platform::TextScreen::offset(0, 1) + 1]);
  EXPECT_EQ(hm.ch(78, 1), before[platform::TextScreen::offset(77, 0)]);

  ui::close_window(tk);  // unframed full screen: paint_window covers everything
  ui::paint_window(tk, 0x12);
  EXPECT_EQ(hm.attr(1, 1), 0x12);
  EXPECT_EQ(hm.attr(80, 25), 0x12);
}

TEST(ScreenTextShaping, ReplicateAndPad) {
  EXPECT_EQ(ui::replicate('-', 4), "----");
  EXPECT_EQ(ui::replicate('-', 0), "");
  EXPECT_EQ(ui::replicate('-', -3), "");
  struct pad_case {
    const char* text;
    char ch;
    int width;
    const char* padded;
  };
  // A positive width pads on the left, a negative one on the right, and a longer text is not cut:
  // "12" with 5 gets three zeros in front, with -4 two dots behind.
  const pad_case cases[] = {
      {"x", ' ', 3, "  x"}, {"x", ' ', -3, "x  "}, {"abc", '*', 3, "abc"}, {"abc", '*', -3, "abc"},
      {"abc", '*', 2, "abc"}, {"abc", '*', -2, "abc"}, {"abc", '*', 0, "abc"}, {"", '0', 2, "00"},
      {"12", '0', 5, "00012"}, {"12", '.', -4, "12.."},
  };
  for (const pad_case& c : cases)
    EXPECT_EQ(ui::pad_text(c.text, static_cast<std::uint8_t>(c.ch), c.width), c.padded)
        << '"' << c.text << "\" " << c.width;
}

TEST(ScreenTextShaping, FoldUpperFoldsTheSpanishLetters) {
  struct fold_case {
    const char* text;
    const char* folded;
  };
  // CP437 has no capital Á, Í, Ó or Ú, so these vowels fold to the bare letter. é becomes E as
  // well, although É exists and is left alone, so folded texts with é and É still differ.
  const fold_case cases[] = {
      {" /debug mono ", " /DEBUG MONO "},
      {"azAZ09{}`@", "AZAZ09{}`@"},
      {"é", "E"}, {"ç", "Ç"}, {"á", "A"}, {"í", "I"}, {"ó", "O"}, {"ú", "U"}, {"ñ", "Ñ"},
      {"Ñ", "Ñ"}, {"Ç", "Ç"}, {"É", "É"},
      {"ü", "ü"}, {"à", "à"},  // not in the folding list
      {"canción pequeña", "CANCION PEQUEÑA"},
  };
  for (const fold_case& c : cases)
    EXPECT_EQ(ui::fold_upper(common::utf8_to_cp437(c.text)), common::utf8_to_cp437(c.folded)) << c.text;
}

TEST_F(ScreenText, CursorPositionsAreRelativeToTheTextArea) {
  ui::go_to(tk, 3, 4);
  EXPECT_EQ(hm.machine.screen.cursor_column, 12);  // column 13, 0-based
  EXPECT_EQ(hm.machine.screen.cursor_row, 8);
  EXPECT_EQ(ui::cursor_column(tk), 3);
  EXPECT_EQ(ui::cursor_row(tk), 4);
  // Positions outside the window are reported, not clamped: screen column 1 gives 1 - 10 = -9 and
  // row 1 gives 1 - 5 = -4.
  ui::set_cursor_position(tk, 0, 0);
  EXPECT_EQ(ui::cursor_column(tk), -9);
  EXPECT_EQ(ui::cursor_row(tk), -4);
}

TEST_F(ScreenText, HideCursorSavesTheShapeAndRestoreBringsItBack) {
  ui::set_cursor_shape(tk, 3, 8);
  ui::hide_cursor(tk);
  EXPECT_EQ(hm.machine.screen.cursor_start, 56);
  EXPECT_FALSE(hm.machine.screen.cursor_visible());
  // A shape set while the cursor is hidden does not replace the saved one, so 3 and 8 come back,
  // not 6 and 7.
  ui::set_cursor_shape(tk, 6, 7);
  ui::restore_cursor(tk);
  EXPECT_EQ(hm.machine.screen.cursor_start, 3);
  EXPECT_EQ(hm.machine.screen.cursor_end, 8);
  EXPECT_TRUE(hm.machine.screen.cursor_visible());
}

// code is a scan code when extended is true and a character otherwise, so both must be compared:
// 60 alone could be F2 or '<'.
struct key_read {
  std::uint8_t code;
  bool extended;
};

TEST(ScreenTextKeys, ReadKeyGivesCharactersOrExtendedScanCodes) {
  struct key_case {
    const char* script;
    std::vector<key_read> reads;
  };
  const key_case cases[] = {
      {"a", {{'a', false}}},
      {"<F1>", {{platform::scan::f1, true}}},
      {"<Down>x", {{platform::scan::down, true}, {'x', false}}},
      {"x<Enter>", {{'x', false}, {13, false}}},
      // Control characters below 10 stay keys of their own, even with a key typed ahead.
      {"<Tab><Down>", {{9, false}, {platform::scan::down, true}}},
      {"<Bksp>a", {{8, false}, {'a', false}}},
      {"\x01<F2>", {{1, false}, {platform::scan::f2, true}}},
      {"<Alt+G>ñ", {{34, true}, {164, false}}},
  };
  for (const key_case& c : cases) {
    SCOPED_TRACE(c.script);
    test_support::HeadlessMachine hm(c.script);
    ui::Toolkit tk(hm.machine);
    for (const key_read& expected : c.reads) {
      EXPECT_EQ(ui::read_key(tk), expected.code);
      EXPECT_EQ(tk.extended_key, expected.extended);
    }
    EXPECT_FALSE(hm.frontend->keys_left());
  }
}

TEST(ScreenTextKeys, PeekKeyShowsTheWaitingWordWithoutTakingIt) {
  test_support::HeadlessMachine hm("<F3>");
  ui::Toolkit tk(hm.machine);
  // Peeked twice to show that looking takes nothing. The word holds the key in its extended form,
  // where read_key gives the bare scan code, and 0 means that nothing is waiting.
  EXPECT_EQ(ui::peek_key(tk), platform::extended_key(platform::scan::f3));
  EXPECT_EQ(ui::peek_key(tk), platform::extended_key(platform::scan::f3));
  EXPECT_EQ(ui::read_key(tk), platform::scan::f3);
  EXPECT_EQ(ui::peek_key(tk), 0);
}

// Only the first waiting key is looked at. An Escape behind an a is not found until the a has been
// read, and a true answer removes the Escape.
TEST(ScreenTextKeys, EscapePressedTakesOnlyAWaitingEscape) {
  {
    test_support::HeadlessMachine hm("<Esc>a");
    ui::Toolkit tk(hm.machine);
    EXPECT_TRUE(ui::escape_pressed(tk));
    EXPECT_FALSE(ui::escape_pressed(tk));
    EXPECT_EQ(ui::read_key(tk), 'a');
  }
  {
    test_support::HeadlessMachine hm("a<Esc>");
    ui::Toolkit tk(hm.machine);
    EXPECT_FALSE(ui::escape_pressed(tk));
    EXPECT_EQ(ui::read_key(tk), 'a');
    EXPECT_TRUE(ui::escape_pressed(tk));
  }
  {
    test_support::HeadlessMachine hm("<F1>");  // scan code 59, character 0: not an Escape
    ui::Toolkit tk(hm.machine);
    EXPECT_FALSE(ui::escape_pressed(tk));
    EXPECT_EQ(ui::read_key(tk), platform::scan::f1);
    EXPECT_FALSE(ui::escape_pressed(tk));  // nothing waiting
  }
}

TEST(ScreenTextDevices, BeepAndCardKind) {
  test_support::HeadlessMachine hm;
  ui::Toolkit tk(hm.machine);
  ui::beep(tk);
  EXPECT_EQ(hm.frontend->tones_sounded(), 1u);
  // Mode 7 is the monochrome text mode; 2 and 3 count as colour.
  const std::pair<std::uint8_t, bool> modes[] = {{3, true}, {7, false}, {2, true}};
  for (const auto& [mode, colour] : modes) {
    hm.machine.screen.video_mode = mode;
    EXPECT_EQ(ui::is_colour_card(tk), colour) << int(mode);
  }
}

}  // namespace
