/*
 * Runs the pop-up list on scripted keys and checks the item it returns, its picture on the screen
 * and the state it leaves in tk. The keys are queued before the call, since pop_up_menu comes back
 * only when one of them ends the list. The box stays open afterwards, so the result can be read
 * off the live screen, and a test that needs the old screen back has to call close_window itself.
 * Items count from 1, and 0 is the answer to Escape.
 */
#include "ui/pop_up.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/cp437.h"
#include "platform/bios_keys.h"
#include "ui/toolkit_fixture.h"
#include "ui/windows.h"

namespace {

using toolkit_test::fatal_report;
using toolkit_test::fill_pattern;
using toolkit_test::snapshot;

constexpr std::uint8_t normal = 0x1F, highlight = 0x4E;
constexpr const char* demos = "Demo 1\\Demo 2\\Demo 3\\Demo 4\\Demo 5\\Demo 6";
constexpr const char* three = "uno\\dos\\tres";  // box of 9 x 5 at (20, 5): inside 21..27 x 6..8

class PopUp : public toolkit_test::ToolkitFixture {
 protected:
  void SetUp() override { fill_pattern(hm.machine.screen.video()); }

  int run(std::string_view keys, std::string_view items, int initial, int column = 20, int row = 5) {
    hm.type(keys);
    return ui::pop_up_menu(tk, column, row, items, initial, normal, highlight);
  }

  // The item whose line carries the highlight; -1 when more or fewer than one do.
  int highlighted_item(int column, int row, int count, int line_width) const {
    // The first lit item replaces -1, and a second one turns found into -2, where it stays. A line
    // counts as lit only if its whole width has the highlight.
    int found = -1;
    for (int k = 1; k <= count; ++k) {
      bool lit = true;
      for (int c = column + 1; c <= column + line_width; ++c) lit = lit && hm.attr(c, row + k) == highlight;
      if (lit) found = found == -1 ? k : -2;
    }
    return found < 0 ? -1 : found;
  }
};

TEST(PopUpItems, SplitAtBackslashes) {
  struct split_case {
    const char* items;
    std::vector<std::string_view> labels;
  };
  // An empty string gives no labels at all, whereas a trailing backslash gives a last label that
  // is empty.
  const split_case cases[] = {
      {"Demo 1\\Demo 2\\Demo 3", {"Demo 1", "Demo 2", "Demo 3"}},
      {"solo", {"solo"}},
      {"", {}},
      {"a\\", {"a", ""}},
  };
  for (const split_case& c : cases) EXPECT_EQ(ui::split_items(c.items), c.labels) << c.items;
}

TEST_F(PopUp, DemoListAtColumn52Row14OccupiesColumns52To61AndRows14To21) {
  const auto before = snapshot(hm.machine.screen);
  EXPECT_EQ(run("<Enter>", demos, 1, 52, 14), 1);
  EXPECT_EQ(tk.window_depth, 1);
  EXPECT_TRUE(tk.framed);
  // The width is the 6 characters of a label plus a blank and a frame cell on each side: 10, so 52
  // + 10 - 1 = 61. The height is 6 items plus 2 frame rows: 8, so 14 + 8 - 1 = 21.
  EXPECT_EQ(tk.current, (ui::window_rect{52, 14, 61, 21}));

  const auto cp = [](const char* utf8) { return static_cast<std::uint8_t>(common::utf8_to_cp437(utf8)[0]); };
  EXPECT_EQ(hm.ch(52, 14), cp("┌"));
  EXPECT_EQ(hm.ch(61, 14), cp("┐"));
  EXPECT_EQ(hm.ch(52, 21), cp("└"));
  EXPECT_EQ(hm.ch(61, 21), cp("┘"));
  EXPECT_EQ(hm.attr(52, 14), 7);
  for (int k = 1; k <= 6; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(hm.ch(53, 14 + k), 0);  // one blank before each label
    EXPECT_EQ(hm.row_text(14 + k).substr(53, 6), "Demo " + std::to_string(k));
    EXPECT_EQ(hm.ch(60, 14 + k), 0);
    EXPECT_EQ(hm.attr(56, 14 + k), k == 1 ? highlight : normal);
  }
  EXPECT_EQ(highlighted_item(52, 14, 6, 8), 1);
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column) {
      if (column >= 52 && column <= 61 && row >= 14 && row <= 21) continue;
      const int at = platform::TextScreen::offset(column - 1, row - 1);
      ASSERT_EQ(hm.ch(column, row), before[at]) << column << "," << row;
      ASSERT_EQ(hm.attr(column, row), before[at + 1]) << column << "," << row;
    }

  ui::close_window(tk);
  EXPECT_EQ(snapshot(hm.machine.screen), before);
}

TEST_F(PopUp, ArrowsWrapAndOtherKeysAreIgnored) {
  struct move_case {
    int initial;
    const char* keys;
    int chosen;
  };
  // An initial item outside 1..3 starts at 1. Four Ups from 1 go 3, 2, 1, 3. In the last case H
  // has code 72, the scan code of Up, but it is a plain character and must not move the highlight;
  // otherwise Down would end on 1 instead of 2.
  const move_case cases[] = {
      {0, "<Enter>", 1},
      {4, "<Enter>", 1},
      {-3, "<Enter>", 1},
      {3, "<Enter>", 3},
      {1, "<Up><Enter>", 3},
      {3, "<Down><Enter>", 1},
      {2, "<Down><Enter>", 3},
      {1, "<Down><Down><Up><Enter>", 2},
      {1, "<Up><Up><Up><Up><Enter>", 3},
      {1, "x<Left><Right><F1><Tab><Space><PgDn>\x01H<Down><Enter>", 2},
  };
  for (const move_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.initial << " " << c.keys);
    // Set beforehand, so that the check after the run proves that an ordinary exit clears it.
    tk.menu.pop_up_special_exit = true;
    EXPECT_EQ(run(c.keys, three, c.initial), c.chosen);
    EXPECT_FALSE(tk.menu.pop_up_special_exit);
    EXPECT_EQ(highlighted_item(20, 5, 3, 5), c.chosen);
    EXPECT_FALSE(hm.frontend->keys_left());
    ui::close_window(tk);
  }
}

TEST_F(PopUp, EscapeReturnsZeroAndLeavesTheBoxOpen) {
  tk.menu.pop_up_special_exit = true;
  EXPECT_EQ(run("<Down><Esc>", three, 1), 0);
  EXPECT_FALSE(tk.menu.pop_up_special_exit);
  EXPECT_EQ(tk.window_depth, 1);
  EXPECT_EQ(hm.row_text(7).substr(21, 3), "dos");
  EXPECT_EQ(highlighted_item(20, 5, 3, 5), 2);
}

TEST_F(PopUp, ASecondListAtTheSamePlaceReusesTheBox) {
  const auto before = snapshot(hm.machine.screen);
  EXPECT_EQ(run("<Down><Down><Enter>", three, 1), 3);
  EXPECT_EQ(run("<Enter>", three, 1), 1);
  EXPECT_EQ(tk.window_depth, 1);
  EXPECT_EQ(highlighted_item(20, 5, 3, 5), 1);  // the old highlight is gone

  // Same rectangle, other labels: nothing of the old ones shows through.
  EXPECT_EQ(run("<Enter>", "ab\\dosx\\cd", 1), 1);
  EXPECT_EQ(tk.window_depth, 1);
  // The length is passed because the blanks are character 0; without it the string would end after
  // the two letters.
  EXPECT_EQ(hm.row_text(6).substr(21, 5), std::string("ab\0\0\0", 5));
  EXPECT_EQ(hm.row_text(8).substr(21, 5), std::string("cd\0\0\0", 5));

  // One close brings back the original screen, so reusing the box must keep the background saved
  // by the first call.
  ui::close_window(tk);
  EXPECT_EQ(snapshot(hm.machine.screen), before);
}

TEST_F(PopUp, AListElsewhereStacksOverTheFirst) {
  run("<Enter>", three, 1);
  run("<Enter>", three, 1, 21, 5);
  EXPECT_EQ(tk.window_depth, 2);
  // Reuse needs the same rectangle: two items make a box one row shorter than the first, so a
  // third window opens.
  run("<Enter>", "uno\\dos", 1, 20, 5);
  EXPECT_EQ(tk.window_depth, 3);
}

TEST_F(PopUp, ExtraKeysEndTheListWithASpecialExit) {
  struct extra_case {
    int plain_key, extended_key;  // -1: none in that set
    const char* keys;
    int chosen;
    bool special;
    std::uint8_t key;
    bool key_extended;
  };
  // A key ends the list only if it is in the set for its kind. In the first case Down moves to 2
  // and + returns 2 with a special exit; in the last, Up wraps from 1 to 3 before S.
  const extra_case cases[] = {
      {'+', -1, "<Down>+", 2, true, '+', false},
      {-1, platform::scan::f2, "<Down><Down><F2>", 3, true, platform::scan::f2, true},
      {-1, platform::scan::f2, "<lt><Enter>", 1, false, 0, false},       // '<' is 60 too, but plain
      {platform::scan::f1, -1, "<F1><Down><Esc>", 0, false, 0, false},  // ';' is 59, F1 is extended
      {'S', platform::scan::f1, "<Up>S", 3, true, 'S', false},
  };
  for (const extra_case& c : cases) {
    SCOPED_TRACE(c.keys);
    tk.menu.pop_up_extra_keys.reset();
    tk.menu.pop_up_extra_ext_keys.reset();
    // -1 is kept out of the sets, as the cast would turn it into a huge index.
    if (c.plain_key >= 0) tk.menu.pop_up_extra_keys.set(static_cast<std::size_t>(c.plain_key));
    if (c.extended_key >= 0) tk.menu.pop_up_extra_ext_keys.set(static_cast<std::size_t>(c.extended_key));
    tk.menu.pop_up_key = 0;
    tk.menu.pop_up_key_extended = false;
    EXPECT_EQ(run(c.keys, three, 1), c.chosen);
    EXPECT_EQ(tk.menu.pop_up_special_exit, c.special);
    EXPECT_EQ(tk.menu.pop_up_key, c.key);
    EXPECT_EQ(tk.menu.pop_up_key_extended, c.key_extended);
    EXPECT_FALSE(hm.frontend->keys_left());
    ui::close_window(tk);
  }
}

TEST_F(PopUp, TitleAndFrameAttributesComeFromTheMenuState) {
  tk.menu.pop_up_frame_attr = 0x0B;
  tk.menu.pop_up_title = "Hola";
  tk.menu.pop_up_title_attr = 0x2F;
  EXPECT_EQ(run("<Esc>", demos, 1, 52, 14), 0);
  EXPECT_EQ(hm.row_text(14).substr(53, 4), "Hola");
  EXPECT_EQ(hm.attr(54, 14), 0x2F);
  EXPECT_EQ(hm.attr(52, 14), 0x0B);
  EXPECT_EQ(hm.attr(61, 21), 0x0B);
  EXPECT_EQ(hm.attr(52, 17), 0x0B);
  EXPECT_TRUE(tk.menu.pop_up_title.empty());

  // Closed first, so that the next call has to draw a new frame instead of reusing this box. The
  // title serves one list only.
  ui::close_window(tk);
  run("<Enter>", demos, 1, 52, 14);
  EXPECT_NE(hm.row_text(14).substr(53, 4), "Hola");
}

// Three items need 5 rows, 22..26, one more than the screen has, which gives code 53. The demo box
// needs 10 columns, 75..84, past column 80, which gives 52.
TEST_F(PopUp, AListThatDoesNotFitEndsTheProgram) {
  tk.wait_on_fatal = false;
  const fatal_report low = run_to_fatal([&] { run("<Enter>", three, 1, 20, 22); });
  EXPECT_EQ(low.exit_code, 0);
  EXPECT_EQ(low.error_code, 53);
  fill_pattern(hm.machine.screen.video());
  const fatal_report wide = run_to_fatal([&] { run("<Enter>", demos, 1, 75, 2); });
  EXPECT_EQ(wide.error_code, 52);
}

}  // namespace
