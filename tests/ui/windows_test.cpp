/*
 * Checks the toolkit's window stack and everything drawn through it: opening, closing and dropping
 * windows, frames, titles, clearing, scrolling and the fatal errors for bad requests. The screen
 * starts with a pattern, a snapshot is taken before the operation, and the cells are compared
 * afterwards, so a stray write shows up as well as a missing one. Refusals go through
 * run_to_fatal, which catches the end of the program and reads the error code and text back off
 * the screen. Window coordinates and the hm cell accessors count from 1, while TextScreen::offset
 * and the screen's cursor count from 0.
 */
#include "ui/windows.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "common/cp437.h"
#include "ui/toolkit_fixture.h"
#include "ui/screen_text.h"

namespace {

using common::operator""_cp;
using toolkit_test::fatal_report;
using toolkit_test::fill_pattern;
using toolkit_test::snapshot;

// Turns a multi-byte UTF-8 literal such as a box-drawing character into the single code page 437
// byte a screen cell holds. An empty literal throws from at(0).
std::uint8_t glyph(const char* utf8) { return static_cast<std::uint8_t>(common::utf8_to_cp437(utf8).at(0)); }

class WindowStack : public toolkit_test::ToolkitFixture {
 protected:
  // The pattern uses characters 33 to 122 and attributes 1 to 251, so a cell that was cleared to 0
  // or blanked with a space can't be mistaken for an untouched one.
  void SetUp() override { fill_pattern(hm.machine.screen.video()); }
  void open_framed(int x1, int y1, int x2, int y2) {
    // The flag applies to one window only: opening resets it, so it has to be set again before
    // each framed open. The coordinates are those of the outer ring, and the text area lies one
    // cell inside it.
    tk.next_window_framed = true;
    ui::open_window(tk, x1, y1, x2, y2);
  }
};

TEST_F(WindowStack, FramedFullScreenOpenAndCloseRestoresEveryCellAndAttribute) {
  const auto before = snapshot(hm.machine.screen);
  ui::set_cursor_position(tk, 33, 12);
  open_framed(1, 1, 80, 25);
  ui::draw_double_frame(tk, 0x1F);
  ui::write_at_attr(tk, 1, 1, "contenido", 0x70);
  // Without a visible change here, the comparison after closing would pass even if nothing were
  // restored.
  ASSERT_NE(snapshot(hm.machine.screen), before);

  ui::close_window(tk);
  EXPECT_EQ(snapshot(hm.machine.screen), before);
  EXPECT_EQ(tk.window_depth, 0);
  EXPECT_TRUE(tk.stack.empty());
  // With the stack empty, the current window is the whole screen, unframed.
  EXPECT_EQ(tk.current, (ui::window_rect{1, 1, 80, 25}));
  EXPECT_FALSE(tk.framed);
  EXPECT_EQ(hm.machine.screen.cursor_column, 33);
  EXPECT_EQ(hm.machine.screen.cursor_row, 12);
}

TEST_F(WindowStack, OpenClearsOnlyTheTextAreaAndPutsTheCursorAtItsCorner) {
  const auto before = snapshot(hm.machine.screen);
  tk.text_attr = 0x17;
  open_framed(10, 5, 20, 9);
  EXPECT_EQ(tk.current, (ui::window_rect{10, 5, 20, 9}));
  EXPECT_TRUE(tk.framed);
  EXPECT_FALSE(tk.next_window_framed);
  EXPECT_EQ(tk.window_depth, 1);
  // The ring takes one cell on each side: columns 10..20 become 11..19 and rows 5..9 become 6..8.
  EXPECT_EQ(ui::text_area(tk), (ui::window_rect{11, 6, 19, 8}));
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column) {
      const bool inside = column >= 11 && column <= 19 && row >= 6 && row <= 8;
      const int at = platform::TextScreen::offset(column - 1, row - 1);
      SCOPED_TRACE(std::to_string(column) + "," + std::to_string(row));
      // Opening fills the text area with character 0, not a space, in tk.text_attr. The ring keeps
      // its old cells, because a framed open only reserves the room and the frame is drawn by a
      // separate call.
      EXPECT_EQ(hm.ch(column, row), inside ? 0 : before[at]);
      EXPECT_EQ(hm.attr(column, row), inside ? 0x17 : before[at + 1]);
    }
  // The zero-based screen cursor 10,5 is column 11, row 6 counted from 1, the first cell of the
  // text area, which the toolkit reports as 1,1.
  EXPECT_EQ(hm.machine.screen.cursor_column, 10);
  EXPECT_EQ(hm.machine.screen.cursor_row, 5);
  EXPECT_EQ(ui::cursor_column(tk), 1);
  EXPECT_EQ(ui::cursor_row(tk), 1);
}

TEST_F(WindowStack, OpenKeepLeavesContentAndCursorWhereTheyWere) {
  const auto before = snapshot(hm.machine.screen);
  ui::set_cursor_position(tk, 2, 3);
  ui::open_window_keep(tk, 10, 5, 20, 9);
  EXPECT_EQ(snapshot(hm.machine.screen), before);
  EXPECT_EQ(hm.machine.screen.cursor_column, 2);
  EXPECT_EQ(hm.machine.screen.cursor_row, 3);
  EXPECT_EQ(tk.window_depth, 1);
  // This window is unframed, so its position 1,1 is the outer corner itself, column 10, row 5.
  // Closing must still undo the write, which shows that the cells are saved even when they aren't
  // cleared.
  ui::write_at(tk, 1, 1, "X");
  EXPECT_EQ(hm.ch(10, 5), 'X');
  ui::close_window(tk);
  EXPECT_EQ(snapshot(hm.machine.screen), before);
}

TEST_F(WindowStack, NestedWindowsRestoreInOrderWithTheirCursors) {
  const auto original = snapshot(hm.machine.screen);
  open_framed(5, 3, 40, 15);
  ui::draw_single_frame(tk, 7);
  ui::write_at(tk, 4, 2, "primera");
  const auto after_first = snapshot(hm.machine.screen);
  const int first_column = hm.machine.screen.cursor_column;
  const int first_row = hm.machine.screen.cursor_row;

  // No frame was requested again, so this window is unframed. It overlaps the first one in columns
  // 30..40 and rows 10..15, and closing it must bring back the first window's cells there, not the
  // original pattern.
  ui::open_window(tk, 30, 10, 60, 20);
  ui::write_at(tk, 1, 1, "segunda");
  ASSERT_EQ(tk.window_depth, 2);

  ui::close_window(tk);
  EXPECT_EQ(snapshot(hm.machine.screen), after_first);
  EXPECT_EQ(tk.current, (ui::window_rect{5, 3, 40, 15}));
  EXPECT_TRUE(tk.framed);
  EXPECT_EQ(hm.machine.screen.cursor_column, first_column);
  EXPECT_EQ(hm.machine.screen.cursor_row, first_row);
  // The seven letters of "primera" written from column 4 left the cursor at column 11 of the first
  // window's text area.
  EXPECT_EQ(ui::cursor_column(tk), 4 + 7);

  ui::close_window(tk);
  EXPECT_EQ(snapshot(hm.machine.screen), original);
  EXPECT_EQ(tk.window_depth, 0);
}

TEST_F(WindowStack, DropLeavesTheDrawingAndMakesTheWindowBelowCurrent) {
  open_framed(5, 3, 40, 15);
  open_framed(10, 5, 20, 9);
  ui::draw_double_frame(tk, 0x4E);
  ui::write_at(tk, 1, 1, "panel");
  const auto drawn = snapshot(hm.machine.screen);

  // Dropping pops the window without putting the saved cells back. The cursor doesn't stay after
  // "panel", which would read as 11,3 in the outer window, but returns to 1,1, where it stood when
  // the inner window opened.
  ui::drop_window(tk);
  EXPECT_EQ(snapshot(hm.machine.screen), drawn);
  EXPECT_EQ(tk.window_depth, 1);
  EXPECT_EQ(tk.current, (ui::window_rect{5, 3, 40, 15}));
  EXPECT_TRUE(tk.framed);
  EXPECT_EQ(ui::cursor_column(tk), 1);
  EXPECT_EQ(ui::cursor_row(tk), 1);
}

TEST_F(WindowStack, WritesThroughAnOffScreenBaseLeaveTheVisibleScreenAlone) {
  const auto visible = snapshot(hm.machine.screen);
  std::array<std::uint8_t, platform::TextScreen::size_bytes> buffer{};
  fill_pattern(buffer.data());
  const std::array<std::uint8_t, platform::TextScreen::size_bytes> composed_before = buffer;
  // From here the toolkit draws into the buffer. It has a pattern of its own so that the close can
  // be checked there as it is on the visible screen.
  hm.machine.screen.redirect(buffer.data());

  open_framed(1, 1, 80, 25);
  ui::draw_double_frame(tk, 0x1E);
  ui::set_title(tk, 3, "Titulo", 0x1F);
  ui::write_at(tk, 2, 2, "fuera de pantalla");
  ui::paint_window(tk, 0x30);
  ui::scroll_window(tk, 0);
  EXPECT_EQ(snapshot(hm.machine.screen), visible);
  // Shows that the calls did draw somewhere; an unchanged visible screen alone would also fit
  // calls that did nothing.
  EXPECT_EQ(buffer[platform::TextScreen::offset(0, 0)], glyph("╔"));

  ui::close_window(tk);
  EXPECT_EQ(buffer, composed_before);
  EXPECT_EQ(snapshot(hm.machine.screen), visible);
  // The buffer is local to this test while the machine belongs to the fixture and outlives it, so
  // the base must not be left pointing at the buffer.
  hm.machine.screen.restore_base();
}

// The coordinates are inclusive on both ends, so x1 == x2 is a window one column wide.
struct size_case {
  bool framed;
  int x1, y1, x2, y2;
  int code;  // 0: the window opens
};

TEST_F(WindowStack, SizeAndCoordinateChecksInTheirOrder) {
  // Unframed windows need x2 >= x1 and y2 >= y1; framed ones need x2 >= x1 + 1 and y2 >= y1 + 2.
  // The checks run in the order width, height, x, y, and the first to fail gives the code: framed
  // 0..0 breaks both the width and the x rule and reports 50, not 52.
  const size_case cases[] = {
      {true, 10, 5, 10, 9, 50},   // framed, one column
      {false, 10, 5, 10, 9, 0},   // unframed, one column
      {true, 10, 5, 11, 9, 0},    // framed, two columns: corners only
      {false, 20, 5, 10, 9, 50},  // inverted columns
      {true, 10, 5, 20, 6, 51},   // framed, two rows
      {true, 10, 5, 20, 7, 0},    // framed, three rows
      {false, 10, 5, 20, 5, 0},   // unframed, one row
      {false, 10, 9, 20, 5, 51},  // inverted rows
      {false, 0, 5, 20, 9, 52},
      {false, 70, 5, 81, 9, 52},
      {false, 10, 0, 20, 9, 53},
      {false, 10, 20, 20, 26, 53},
      {true, 0, 5, 0, 9, 50},     // too narrow and off the screen: width first
      {true, 70, 5, 81, 6, 51},   // too low and off the screen: height first
      {false, 0, 0, 20, 26, 52},  // both coordinates off: x first
  };
  // With waiting on, a fatal error would ask for a key, and none is queued here.
  tk.wait_on_fatal = false;
  for (const size_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.framed << " " << c.x1 << "," << c.y1 << "," << c.x2 << "," << c.y2);
    // Repainting wipes the message of the previous case. run_to_fatal takes the first message it
    // finds, so an old one higher up would be read in place of the new one. The cursor goes to the
    // top-left cell because the message starts there and needs room to be written whole.
    fill_pattern(hm.machine.screen.video());
    ui::set_cursor_position(tk, 0, 0);
    tk.next_window_framed = c.framed;
    if (c.code == 0) {
      ui::open_window(tk, c.x1, c.y1, c.x2, c.y2);
      EXPECT_EQ(tk.window_depth, 1);
      ui::close_window(tk);
      continue;
    }
    const fatal_report report = run_to_fatal([&] { ui::open_window(tk, c.x1, c.y1, c.x2, c.y2); });
    EXPECT_EQ(report.exit_code, 0);
    EXPECT_EQ(report.error_code, c.code);
    // A refused open must leave nothing on the stack, and the next case relies on starting at
    // depth 0.
    EXPECT_EQ(tk.window_depth, 0);
    EXPECT_TRUE(tk.stack.empty());
  }
}

TEST_F(WindowStack, RefusalTextsNameTheRule) {
  struct text_case {
    int x1, y1, x2, y2;
    bool framed;
    const char* text;
  };
  const text_case cases[] = {
      {5, 5, 5, 9, true, "Tamaño horizontal imposible"},
      {5, 5, 9, 6, true, "Tamaño vertical imposible"},
      {5, 5, 90, 9, false, "Coordenada ~x~ fuera de pantalla"},
      {5, 5, 9, 30, false, "Coordenada ~y~ fuera de pantalla"},
  };
  tk.wait_on_fatal = false;
  for (const text_case& c : cases) {
    SCOPED_TRACE(c.text);
    fill_pattern(hm.machine.screen.video());
    tk.next_window_framed = c.framed;
    const fatal_report report = run_to_fatal([&] { ui::open_window(tk, c.x1, c.y1, c.x2, c.y2); });
    // The report holds code page 437 bytes as read from the screen, so the UTF-8 literal is
    // converted before the comparison; the "ñ" would differ otherwise.
    EXPECT_EQ(report.text, common::utf8_to_cp437(c.text));
    EXPECT_TRUE(report.bell);
  }
}

TEST_F(WindowStack, ClosingWithNoWindowOpenIsFatal54) {
  tk.wait_on_fatal = false;
  const fatal_report report = run_to_fatal([&] { ui::close_window(tk); });
  EXPECT_EQ(report.exit_code, 0);
  EXPECT_EQ(report.error_code, 54);
  EXPECT_EQ(report.text, "No hay ventanas que cerrar");
  EXPECT_TRUE(report.bell);
  // At the cursor (the top-left cell), keeping the attributes there.
  const std::string message = "Error en ejecución (54): No hay ventanas que cerrar\a"_cp;
  EXPECT_EQ(hm.row_text(1).substr(0, message.size()), message);
  // The pattern gives the first cell attribute 1, so finding 1 there means that only the character
  // was written. The bell is both stored as a character and sounded once.
  EXPECT_EQ(hm.attr(1, 1), 1);
  EXPECT_EQ(hm.frontend->tones_sounded(), 1u);

  const fatal_report dropped = run_to_fatal([&] { ui::drop_window(tk); });
  EXPECT_EQ(dropped.error_code, 54);
}

TEST_F(WindowStack, FatalErrorWaitsForAKeyWhenAsked) {
  hm.type("x");
  ASSERT_TRUE(tk.wait_on_fatal);
  const fatal_report report = run_to_fatal([&] { ui::close_window(tk); });
  EXPECT_EQ(report.exit_code, 0);
  EXPECT_EQ(report.error_code, 54);
  // The single queued key was consumed by the wait. In the second half waiting is off and the same
  // key must still be in the queue.
  EXPECT_FALSE(hm.frontend->keys_left());

  hm.type("x");
  tk.wait_on_fatal = false;
  run_to_fatal([&] { ui::close_window(tk); });
  EXPECT_TRUE(hm.frontend->keys_left());
}

TEST_F(WindowStack, FatalMessageNearTheRightEdgeRunsOnToTheNextRow) {
  tk.wait_on_fatal = false;
  ui::set_cursor_position(tk, 70, 24);  // last row: the message is cut at the end of the screen
  run_to_fatal([&] { ui::close_window(tk); });
  // Starting at zero-based column 70 leaves ten cells, exactly "Error en e".
  EXPECT_EQ(hm.row_text(25).substr(70), "Error en e");

  ui::set_cursor_position(tk, 70, 3);
  // The cut message on the last row lacks the full prefix, so run_to_fatal passes over it. The new
  // one starts on row 4 and goes on in row 5; it is found whole because the rows are joined
  // without separators.
  const fatal_report report = run_to_fatal([&] { ui::close_window(tk); });
  EXPECT_EQ(report.error_code, 54);
  EXPECT_EQ(report.text, "No hay ventanas que cerrar");
}

TEST_F(WindowStack, FatalMessageIsWrittenOnTheVisibleScreen) {
  std::array<std::uint8_t, platform::TextScreen::size_bytes> buffer{};
  hm.machine.screen.redirect(buffer.data());
  tk.wait_on_fatal = false;
  const fatal_report report = run_to_fatal([&] { ui::close_window(tk); });
  EXPECT_EQ(report.error_code, 54);
  // The fatal error itself switches the base back to the visible screen, so this test needs no
  // restore_base.
  EXPECT_EQ(hm.machine.screen.base(), hm.machine.screen.video());
}

class WindowFrame : public WindowStack {
 protected:
  // The ring of the current window must hold the glyphs, in attr, and nothing else change.
  void expect_frame(const ui::window_rect& r, const std::array<const char*, 6>& glyphs, std::uint8_t attr,
                    const toolkit_test::screen_bytes& before) {
    // The array order is fixed by this binding: top left, top right, bottom left, bottom right,
    // horizontal, vertical. Callers must list their glyphs the same way.
    const auto [tl, tr, bl, br, horizontal, vertical] = glyphs;
    for (int row = 1; row <= 25; ++row)
      for (int column = 1; column <= 80; ++column) {
        SCOPED_TRACE(std::to_string(column) + "," + std::to_string(row));
        const bool left = column == r.x1, right = column == r.x2, top = row == r.y1, bottom = row == r.y2;
        const bool in_columns = column >= r.x1 && column <= r.x2, in_rows = row >= r.y1 && row <= r.y2;
        const char* expected = nullptr;
        // Corners are tested first because a corner cell also lies on a horizontal and a vertical
        // edge. The in_columns and in_rows conditions confine the edges to the rectangle, since
        // top alone is true across the whole screen row.
        if (top && left) expected = tl;
        else if (top && right) expected = tr;
        else if (bottom && left) expected = bl;
        else if (bottom && right) expected = br;
        else if ((top || bottom) && in_columns) expected = horizontal;
        else if ((left || right) && in_rows) expected = vertical;
        const int at = platform::TextScreen::offset(column - 1, row - 1);
        if (expected != nullptr) {
          EXPECT_EQ(hm.ch(column, row), glyph(expected));
          EXPECT_EQ(hm.attr(column, row), attr);
        } else {
          EXPECT_EQ(hm.ch(column, row), before[at]);
          EXPECT_EQ(hm.attr(column, row), before[at + 1]);
        }
      }
  }
};

TEST_F(WindowFrame, SingleAndDoubleFramesOnTheOuterRing) {
  struct frame_case {
    void (*draw)(ui::Toolkit&, std::uint8_t);
    std::array<const char*, 6> glyphs;
  };
  const frame_case cases[] = {
      {ui::draw_single_frame, {"┌", "┐", "└", "┘", "─", "│"}},
      {ui::draw_double_frame, {"╔", "╗", "╚", "╝", "═", "║"}},
  };
  // A window in mid-screen, one of two columns where the corners meet and no horizontal glyph is
  // expected, and the full screen, where the ring touches every border.
  const ui::window_rect rects[] = {{10, 5, 20, 9}, {30, 4, 31, 8}, {1, 1, 80, 25}};
  for (const frame_case& c : cases)
    for (const ui::window_rect& r : rects) {
      SCOPED_TRACE(c.glyphs[0] + std::to_string(r.x1) + "," + std::to_string(r.x2));
      fill_pattern(hm.machine.screen.video());
      tk.next_window_framed = true;
      ui::open_window_keep(tk, r.x1, r.y1, r.x2, r.y2);
      // Taken after opening, so the comparison covers only what the draw call changes. The keeping
      // open leaves the pattern inside the window, where a stray write would show.
      const auto before = snapshot(hm.machine.screen);
      c.draw(tk, 0x3B);
      expect_frame(r, c.glyphs, 0x3B, before);
      ui::close_window(tk);
    }
}

TEST_F(WindowFrame, BoxAtScreenCoordinatesIsClippedToTheScreen) {
  open_framed(10, 5, 20, 9);
  const auto before = snapshot(hm.machine.screen);
  // The box lies entirely outside the open window, at 3..8 by 12..14, so the coordinates are
  // neither relative to the window nor limited by it.
  ui::draw_box(tk, 3, 12, 8, 14, 0x0C);
  expect_frame({3, 12, 8, 14}, {"┌", "┐", "└", "┘", "─", "│"}, 0x0C, before);

  const auto before_clipped = snapshot(hm.machine.screen);
  // The right and bottom edges fall off the screen. Column 80 of row 20 is therefore still a
  // horizontal glyph, not a corner, and row 25 still a vertical one.
  ui::draw_box(tk, 75, 20, 90, 30, 0x0C);
  EXPECT_EQ(hm.ch(75, 20), glyph("┌"));
  EXPECT_EQ(hm.ch(80, 20), glyph("─"));
  EXPECT_EQ(hm.ch(75, 25), glyph("│"));
  // Screen memory is one run of rows, so cells written past column 80 of row 20 would land at the
  // start of row 21. The loop stops at 74 because the box's own left edge is at 75.
  for (int column = 1; column <= 74; ++column) {
    const int at = platform::TextScreen::offset(column - 1, 20);
    EXPECT_EQ(hm.ch(column, 21), before_clipped[at]) << column;
  }
}

TEST_F(WindowFrame, TitleAndFooterCharactersStartAtOffsetMinusTwo) {
  open_framed(10, 5, 30, 12);
  ui::draw_single_frame(tk, 7);
  ui::set_title(tk, 3, "abc", 0x1E);
  ui::set_footer(tk, 3, "xyz", 0x2E);
  EXPECT_EQ(hm.ch(11, 5), glyph("─"));
  // Offset 3 with x1 = 10 puts the first letter in column 12, index 11 of the row text, which
  // leaves one frame glyph between the corner and the title. The footer follows the same rule on
  // row y2.
  EXPECT_EQ(hm.row_text(5).substr(11, 3), "abc");
  EXPECT_EQ(hm.ch(15, 5), glyph("─"));
  EXPECT_EQ(hm.row_text(12).substr(11, 3), "xyz");
  for (int column = 12; column <= 14; ++column) {
    EXPECT_EQ(hm.attr(column, 5), 0x1E);
    EXPECT_EQ(hm.attr(column, 12), 0x2E);
  }
  EXPECT_EQ(hm.attr(15, 5), 7);
}

TEST_F(WindowFrame, LongestTitleStaysInsideTheWindow) {
  open_framed(10, 5, 20, 9);
  const auto before = snapshot(hm.machine.screen);
  // offset + length = x2 - x1 + 3: the last character would land one cell past the corner.
  ui::set_title(tk, 3, "0123456789", 0x1E);
  // The ten characters would cover columns 12..21. Nine are written, the last of them on the
  // corner cell at column 20, and the tenth is dropped without an error.
  EXPECT_EQ(hm.row_text(5).substr(11, 9), "012345678");
  const int past = platform::TextScreen::offset(20, 4);
  EXPECT_EQ(hm.ch(21, 5), before[past]);
  EXPECT_EQ(hm.attr(21, 5), before[past + 1]);

  const auto titled = snapshot(hm.machine.screen);
  // An empty title is accepted and changes no cell, attributes included.
  ui::set_title(tk, 3, "", 0x1E);
  EXPECT_EQ(snapshot(hm.machine.screen), titled);
}

TEST_F(WindowFrame, TitleAndFooterRefusalsInTheirOrder) {
  struct label_case {
    int depth;  // windows open before the call
    bool framed;
    int length;
    bool footer;
    int code;
    const char* text;
  };
  // The window is 10..20: offset 3 allows 10 characters.
  const label_case cases[] = {
      {0, false, 3, false, 55, "No hay ventanas abiertas"},
      {0, false, 30, false, 55, "No hay ventanas abiertas"},
      {1, false, 3, false, 56, "Ventana no protegida"},
      {1, false, 30, false, 56, "Ventana no protegida"},
      {1, true, 11, false, 57, "Titulo demasiado largo"},
      {0, false, 3, true, 58, "No hay ventanas abiertas"},
      {1, false, 3, true, 59, "Ventana no protegida"},
      {1, true, 11, true, 60, "Final demasiado largo"},
  };
  tk.wait_on_fatal = false;
  for (const label_case& c : cases) {
    SCOPED_TRACE(c.code);
    while (tk.window_depth > 0) ui::close_window(tk);
    // Clears away the last case's message, so the report can only come from this one.
    fill_pattern(hm.machine.screen.video());
    if (c.depth > 0) {
      tk.next_window_framed = c.framed;
      ui::open_window(tk, 10, 5, 20, 9);
    }
    const std::string text(static_cast<std::size_t>(c.length), 'T');
    const fatal_report report = run_to_fatal([&] {
      if (c.footer) ui::set_footer(tk, 3, text, 7);
      else ui::set_title(tk, 3, text, 7);
    });
    EXPECT_EQ(report.exit_code, 0);
    EXPECT_EQ(report.error_code, c.code);
    EXPECT_EQ(report.text, c.text);
  }
}

class WindowArea : public WindowStack {
 protected:
  // Row r of the area gets the characters 'a' + r .. with attribute 0x10 + r.
  void fill_rows() {
    // Each row gets its own letter and its own attribute, so a scroll can be followed for
    // characters and attributes separately.
    const ui::window_rect a = ui::text_area(tk);
    for (int row = a.y1; row <= a.y2; ++row)
      for (int column = a.x1; column <= a.x2; ++column) {
        std::uint8_t* cell = hm.machine.screen.video() + platform::TextScreen::offset(column - 1, row - 1);
        cell[0] = static_cast<std::uint8_t>('a' + row - a.y1);
        cell[1] = static_cast<std::uint8_t>(0x10 + row - a.y1);
      }
  }
};

TEST_F(WindowArea, ClearFillsTheTextAreaAndHomesTheCursor) {
  open_framed(10, 5, 20, 9);
  ui::draw_single_frame(tk, 7);
  // Moves the cursor off 1,1 first, so that finding it there afterwards proves clear_window put it
  // there.
  ui::go_to(tk, 4, 3);
  const auto before = snapshot(hm.machine.screen);
  ui::clear_window(tk, '.', 0x5A);
  for (int row = 5; row <= 9; ++row)
    for (int column = 10; column <= 20; ++column) {
      const bool inside = column > 10 && column < 20 && row > 5 && row < 9;
      const int at = platform::TextScreen::offset(column - 1, row - 1);
      EXPECT_EQ(hm.ch(column, row), inside ? '.' : before[at]);
      EXPECT_EQ(hm.attr(column, row), inside ? 0x5A : before[at + 1]);
    }
  EXPECT_EQ(ui::cursor_column(tk), 1);
  EXPECT_EQ(ui::cursor_row(tk), 1);
}

TEST_F(WindowArea, ScrollMovesRowsAndBlanksTheFreedRowKeepingItsAttributes) {
  struct scroll_case {
    int direction;
    const char* rows;  // characters of the four rows afterwards
    const char* attrs;
  };
  // The four rows start as "abcd" with attributes 0x10 to 0x13. Direction 0 moves them up, and the
  // freed bottom row gets spaces but keeps 0x13, so that attribute appears twice; direction 1
  // moves them down and doubles 0x10 at the top.
  const scroll_case cases[] = {
      {0, "bcd ", "\x11\x12\x13\x13"},
      {1, " abc", "\x10\x10\x11\x12"},
  };
  for (const scroll_case& c : cases) {
    SCOPED_TRACE(c.direction);
    fill_pattern(hm.machine.screen.video());
    open_framed(10, 5, 20, 10);  // text area 11..19 x 6..9
    fill_rows();
    const auto before = snapshot(hm.machine.screen);
    ui::scroll_window(tk, c.direction);
    for (int row = 5; row <= 10; ++row)
      for (int column = 9; column <= 21; ++column) {
        const int at = platform::TextScreen::offset(column - 1, row - 1);
        const bool inside = column >= 11 && column <= 19 && row >= 6 && row <= 9;
        SCOPED_TRACE(std::to_string(column) + "," + std::to_string(row));
        EXPECT_EQ(hm.ch(column, row), inside ? c.rows[row - 6] : before[at]);
        EXPECT_EQ(hm.attr(column, row), inside ? c.attrs[row - 6] : before[at + 1]);
      }
    ui::close_window(tk);
  }
}

TEST_F(WindowArea, ScrollOfAOneRowWindowBlanksIt) {
  ui::open_window(tk, 3, 3, 8, 3);
  ui::write_at_attr(tk, 1, 1, "abcdef", 0x21);
  // With a single row there is nothing to move, so the row is itself the freed one: its six
  // characters become spaces and attribute 0x21 stays.
  ui::scroll_window(tk, 1);
  EXPECT_EQ(hm.row_text(3).substr(2, 6), "      ");
  EXPECT_EQ(hm.attr(3, 3), 0x21);
}

}  // namespace
