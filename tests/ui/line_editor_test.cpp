#include <gtest/gtest.h>

#include <string>

#include "form_fixture.h"
#include "ui/input_chars.h"
#include "ui/screen_text.h"
#include "ui/windows.h"

namespace {

using form_test::FormFixture;

class LineEditor : public FormFixture {
 protected:
  // Edits start at screen (10, 5) on the unwindowed screen with the given width.
  std::string edit(std::string start, std::string_view script, int width = 8,
                   std::string_view allowed = ui::integer_chars()) {
    keys(script);
    tk.input_width = width;
    ui::edit_line(tk, 10, 5, start, allowed);
    return start;
  }
};

struct edit_case {
  const char* start;
  const char* keys;
  int width;
  const char* expected;
};

TEST_F(LineEditor, KeysChangeTheTextAsAnEditorShould) {
  const edit_case cases[] = {
      {"123", "<Enter>", 8, "123"},
      {"123", "9<Enter>", 8, "9"},                    // a fresh text is replaced
      {"123", "x9<Enter>", 8, "9"},                   // a refused key leaves it fresh
      {"123", "<End>9<Enter>", 8, "1239"},            // an extended key ends the fresh state
      {"123", "<Bksp>9<Enter>", 8, "923"},            // so does Backspace, even at the start
      {"123", "<Right>9<Enter>", 8, "193"},           // overwrite
      {"123", "<Right><Ins>9<Enter>", 8, "1923"},     // insert
      {"123", "<Ins><Ins><Right>9<Enter>", 8, "193"}, // Insert toggles back
      {"123", "<End><Bksp><Enter>", 8, "12"},
      {"123", "<Right><Bksp><Enter>", 8, "23"},
      {"123", "<Home><Del><Enter>", 8, "23"},
      {"123", "<End><Del><Enter>", 8, "123"},         // nothing under the cursor
      {"123", "<Left><Left>9<Enter>", 8, "923"},      // Left stops at the first character
      {"12", "<End><Right><Right>9<Enter>", 8, "129"},  // Right stops one past the end
      {"123", "<End><Home>9<Enter>", 8, "923"},
      {"12", "<End>3456<Enter>", 4, "1234"},          // appending stops at input_width
      {"1234", "<Ins><Home>9<Enter>", 4, "1234"},     // so does inserting
      {"1234", "<Home><Right>9<Enter>", 4, "1934"},   // overwriting still works when full
      {"123", "<Tab><Enter>", 8, ""},
      {"123", "<Tab><Tab><Enter>", 8, "123"},
      {"123", "<Tab>45<Enter>", 8, "45"},             // Tab ended the fresh state
      {"123", "<End>9<Tab><Tab><Enter>", 8, "123"},   // the second Tab brings the start back
      {"", "<Tab><Enter>", 8, ""},
      {"123", "<End>45<Esc>", 8, "123"},
      {"123", "<Up><F1><Down>9<Enter>", 8, "923"},    // unknown extended keys only end freshness
  };
  for (const auto& c : cases) {
    EXPECT_EQ(edit(c.start, c.keys, c.width), c.expected) << c.start << " with " << c.keys;
  }
}

TEST_F(LineEditor, EscapeSetsLineEscapedAndEnterClearsIt) {
  edit("123", "<End>4<Esc>");
  EXPECT_TRUE(tk.line_escaped);
  edit("123", "<End>4<Enter>");
  EXPECT_FALSE(tk.line_escaped);
}

TEST_F(LineEditor, TextCharactersIncludeTheBlankAndAccentedLetters) {
  using common::operator""_cp;
  EXPECT_EQ(edit("hola", "<End> señor<Enter>", 20, ui::text_chars()), "hola señor"_cp);
}

TEST_F(LineEditor, AreaIsBlankedOverInputWidthAndTheTextShown) {
  ui::write_at(tk, 10, 5, "XXXXXXXXXXXX");
  edit("12", "<Enter>", 6);
  EXPECT_EQ(cells(5, 10, 21), "12    XXXXXX");
}

TEST_F(LineEditor, DeletedCharactersVanishFromTheScreen) {
  edit("12345", "<End><Bksp><Bksp><Home><Del><Enter>");
  EXPECT_EQ(cells(5, 10, 17), "23      ");
}

TEST_F(LineEditor, EscapeShowsTheStartTextAgain) {
  edit("123", "<Tab>98765<Esc>");
  EXPECT_EQ(cells(5, 10, 17), "123     ");
}

TEST_F(LineEditor, CursorShapeFollowsTheModeAndComesBackAtTheEnd) {
  ui::set_cursor_shape(tk, 1, 2);
  edit("123", "<CtrlAlt><Ins><CtrlAlt><Ins><CtrlAlt><Enter>");
  ASSERT_EQ(probes.size(), 3u);
  EXPECT_EQ(probes[0].shape_start, 6);  // overwrite
  EXPECT_EQ(probes[0].shape_end, 7);
  EXPECT_EQ(probes[1].shape_start, 3);  // insert
  EXPECT_EQ(probes[1].shape_end, 8);
  EXPECT_EQ(probes[2].shape_start, 6);
  EXPECT_EQ(probes[2].shape_end, 7);
  EXPECT_EQ(hm.machine.screen.cursor_start, 1);
  EXPECT_EQ(hm.machine.screen.cursor_end, 2);
}

TEST_F(LineEditor, CursorFollowsTheEditAndReturnsToTheFieldStart) {
  edit("123", "<CtrlAlt><End><CtrlAlt>45<CtrlAlt><Left><CtrlAlt><Home><CtrlAlt><End><Enter>");
  ASSERT_EQ(probes.size(), 5u);
  const int expected_columns[] = {10, 13, 15, 14, 10};
  for (std::size_t i = 0; i < probes.size(); ++i) {
    EXPECT_EQ(probes[i].column, expected_columns[i]) << "probe " << i;
    EXPECT_EQ(probes[i].row, 5);
  }
  EXPECT_EQ(hm.machine.screen.cursor_column + 1, 10);
  EXPECT_EQ(hm.machine.screen.cursor_row + 1, 5);
}

TEST_F(LineEditor, PositionsAreRelativeToTheCurrentWindow) {
  tk.next_window_framed = true;
  ui::open_window(tk, 20, 10, 40, 17);
  edit("7", "<End>8<Enter>", 5);
  EXPECT_EQ(cells(15, 30, 31), "78");  // window column 10 is screen column 30, row 5 is 15
}

}  // namespace
