/*
 * Drives the graphics card and printer commands and checks the stored settings, the menu labels
 * and the screen cells. CardCommands holds a whole laboratory; a test calls open_list to rebuild
 * both bars and draw the list the command starts from, uses type to attach the keys a command
 * needs, then runs the command. Results are read back as labels from the bar data and as
 * characters or attributes from text memory. Both modes are tried, since both bars must show the
 * same card and pins whichever one is on screen.
 */
#include "app/card_commands.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/menu_bar.h"
#include "app/mode_screens.h"
#include "app/ondaria.h"
#include "common/cp437.h"
#include "platform/headless_frontend.h"
#include "platform/key_script.h"
#include "support/headless_machine.h"
#include "ui/pop_up.h"

namespace {

using screen_bytes = std::vector<std::uint8_t>;

std::string label(const app::menu_bar& bar, int column, int item) {
  const auto labels = ui::split_items(bar.pull_downs[static_cast<std::size_t>(column)].items);
  if (item < 1 || item > static_cast<int>(labels.size())) return "<none>";
  return common::cp437_to_utf8(std::string(labels[static_cast<std::size_t>(item - 1)]), true);
}

// Where each mode's list with the card and printer items sits: its bar column and the screen
// column of its left frame.
struct mode_list {
  std::uint8_t work_mode;
  int bar_column;
  int frame_column;
};
// The frame column is the left edge of the bar column: with slices 15 apart column 3 starts at
// 2*15+1 = 31, with slices 12 apart column 4 starts at 3*12+1 = 37.
constexpr mode_list sequence_mode{0, 3, 31}, system_mode{1, 4, 37};

// A fresh laboratory with the list holding the card item open, as when its command runs.
class CardCommands : public ::testing::Test {
 protected:
  CardCommands() {
    app.machine.exit_handler = [](int code) { throw test_support::program_ended{code}; };
    app.machine.keyboard.ctrl_alt_hook = [this] { seen.push_back(snapshot()); };
    type("");
    app::choose_colour_table(app);
  }

  // Rebuilding both bars first puts the given card and pins in the labels, and marking the
  // pull-down as closed makes open_pull_down start from a state with no list drawn. The tests
  // close the list at the end of each round.
  void open_list(const mode_list& mode, int graphics_card, int printer_pins, int item) {
    app.work_mode = mode.work_mode;
    app.graphics.graphics_card = graphics_card;
    app.graphics.printer_pins = printer_pins;
    app::build_sequence_bar(app.sequence_bar, app.ui, graphics_card, printer_pins);
    app::build_system_bar(app.system_bar, app.ui, 0, graphics_card, printer_pins);
    app::set_column(app.ui, mode.bar_column);
    app.ui.menu.item = item;
    app.ui.menu.pull_down_closed = true;
    app::open_pull_down(app.ui, mode.work_mode == 0 ? app.sequence_bar : app.system_bar);
    list_left = mode.frame_column + 1;
  }

  // A script that does not parse throws before any front end is replaced. The assignment destroys
  // the former front end, so the new one is attached before the machine runs again.
  void type(std::string_view keys) {
    platform::key_script script = platform::parse_key_script(keys);
    if (!script.error.empty()) throw std::invalid_argument(script.error);
    frontend = std::make_unique<platform::HeadlessFrontend>(app.machine, std::move(script), dump);
    app.machine.attach(frontend.get());
  }

  screen_bytes snapshot() const {
    return screen_bytes(app.machine.screen.video(),
                        app.machine.screen.video() + platform::TextScreen::size_bytes);
  }

  // Line k of the open list, inside the frame, as UTF-8.
  std::string list_line(int k, int width) const {
    // list_left counts from 1 and char_at from 0, hence c - 1. Row index 3 + k is the 1-based
    // screen row 4 + k, so item 9 is read from row 13.
    std::string cells;
    for (int c = list_left; c < list_left + width; ++c)
      cells += static_cast<char>(app.machine.screen.char_at(c - 1, 3 + k));
    return common::cp437_to_utf8(cells, true);
  }

  // The cells (1-based column, row) where two screens differ.
  static std::vector<std::pair<int, int>> differences(const screen_bytes& a, const screen_bytes& b) {
    std::vector<std::pair<int, int>> cells;
    // Each cell takes two bytes, character then attribute: bytes 1940 and 1941 both give cell 970,
    // which is column 11 of row 13. A cell where both differ comes up twice in a row and is stored
    // once. Both screens must have the same size, since only a's length bounds the loop.
    for (std::size_t i = 0; i < a.size(); ++i)
      if (a[i] != b[i]) {
        const int cell = static_cast<int>(i / 2);
        const std::pair<int, int> at{cell % 80 + 1, cell / 80 + 1};
        if (cells.empty() || cells.back() != at) cells.push_back(at);
      }
    return cells;
  }

  app::Ondaria app;
  std::ostringstream dump;
  std::unique_ptr<platform::HeadlessFrontend> frontend;
  std::vector<screen_bytes> seen;  // the screen at every <CtrlAlt> of the script
  int list_left = 0;
};

TEST_F(CardCommands, TheCardListStartsOnTheCurrentCardAndTakesTheChoice) {
  struct choice_case {
    const char* name;
    mode_list mode;
    int start_card;
    const char* keys;
    int card;
    const char* item;
  };
  const choice_case cases[] = {
      {"down to VGA 640", sequence_mode, 1, "<Down><Down><Down><Enter>", 4, "Tarjeta  VGA  640x480c"},
      {"down to VGA 800", sequence_mode, 1, "<Down><Down><Down><Down><Enter>", 5,
       "Tarjeta  VGA  800x600c"},
      {"one below the current card", sequence_mode, 4, "<Down><Enter>", 5, "Tarjeta  VGA  800x600c"},
      {"up from the first wraps to the last", sequence_mode, 1, "<Up><Enter>", 7,
       "Tarjeta  HERC 720x384m"},
      {"down from the last wraps to the first", system_mode, 7, "<Down><Enter>", 1,
       "Tarjeta  CGA  640x200m"},
      {"system mode, up to VGA 640", system_mode, 6, "<Up><Up><Enter>", 4, "Tarjeta  VGA  640x480c"},
      {"Escape after moving keeps the card", sequence_mode, 4, "<Up><Up><Esc>", 4,
       "Tarjeta  VGA  640x480c"},
      {"Escape in system mode", system_mode, 2, "<Down><Esc>", 2, "Tarjeta  EGA  640x200c"},
  };
  for (const choice_case& c : cases) {
    SCOPED_TRACE(c.name);
    open_list(c.mode, c.start_card, 8, 9);
    // Taken with the source list open, so an equal depth afterwards means that the card list was
    // closed and the source list was not.
    const int depth = app.ui.window_depth;
    type(c.keys);
    app::choose_card(app);

    EXPECT_EQ(app.graphics.graphics_card, c.card);
    EXPECT_EQ(label(app.sequence_bar, 3, 9), c.item);
    EXPECT_EQ(label(app.system_bar, 4, 9), c.item);
    EXPECT_EQ(label(app.sequence_bar, 3, 10), "Impresión 8 agujas");
    EXPECT_EQ(label(app.system_bar, 4, 10), "Impresión 8 agujas");
    // The card list is gone and the list it came from shows the new name.
    EXPECT_EQ(app.ui.window_depth, depth);
    // One leading blank and the 22 characters of the item make the 23 cells.
    EXPECT_EQ(list_line(9, 23), std::string(" ") + c.item);
    app::close_pull_down(app.ui, c.mode.work_mode == 0 ? app.sequence_bar : app.system_bar);
  }
}

TEST_F(CardCommands, OnlyTheNameInTheOpenListChanges) {
  struct change_case {
    const char* name;
    mode_list mode;
    const char* keys;
    int changed_cells;  // the card name's cells that differ
  };
  // "EGA  640x350c" against "VGA  640x480c" differs in 3 cells; Escape changes none.
  const change_case cases[] = {
      {"sequence choice", sequence_mode, "<Down><Enter>", 3},
      {"system choice", system_mode, "<Down><Enter>", 3},
      {"sequence Escape", sequence_mode, "<Down><Esc>", 0},
  };
  for (const change_case& c : cases) {
    SCOPED_TRACE(c.name);
    open_list(c.mode, 3, 8, 9);
    const screen_bytes before = snapshot();
    type(c.keys);
    app::choose_card(app);
    // Going from card 3 to card 4 changes E to V, 3 to 4 and 5 to 8; the other characters and all
    // attributes must stay.
    const auto changed = differences(before, snapshot());
    ASSERT_EQ(static_cast<int>(changed.size()), c.changed_cells);
    for (const auto& [column, row] : changed) {
      EXPECT_EQ(row, 13);
      // The item line begins with a blank and "Tarjeta ", nine cells in all, and the 14-cell name
      // field follows.
      EXPECT_GE(column, list_left + 9);
      EXPECT_LT(column, list_left + 9 + 14);
    }
    // The item line keeps the highlight the list gave it.
    const std::uint8_t line_attr = app.machine.screen.attr_at(list_left - 1, 12);
    for (int k = 0; k < 14; ++k)
      EXPECT_EQ(app.machine.screen.attr_at(list_left + 8 + k, 12), line_attr);
    app::close_pull_down(app.ui, c.mode.work_mode == 0 ? app.sequence_bar : app.system_bar);
  }
}

TEST_F(CardCommands, TheCardListIsDrawnAtItsPlaceWithTheCurrentCardHighlighted) {
  for (const mode_list& mode : {sequence_mode, system_mode}) {
    SCOPED_TRACE(static_cast<int>(mode.work_mode));
    open_list(mode, 5, 8, 9);
    // The card list takes the colours of the list it comes from; make each mode's its own.
    app::menu_bar& bar = mode.work_mode == 0 ? app.sequence_bar : app.system_bar;
    // Set after open_list, whose builders assign the bar colours and would overwrite these.
    bar.pull_down_attr = mode.work_mode == 0 ? 0x1E : 0x2F;
    bar.selected_item_attr = mode.work_mode == 0 ? 0x4E : 0x5F;
    seen.clear();
    // The hook takes its snapshot while the card list waits for a key; Escape then ends the
    // command with card 5 unchanged.
    type("<CtrlAlt><Esc>");
    app::choose_card(app);
    ASSERT_EQ(seen.size(), 1u);
    const screen_bytes& s = seen[0];
    const auto cell = [&](int column, int row) {
      // Byte offset of a 1-based cell: column 53, row 12 gives 2*(11*80+52) = 1864, with the
      // attribute at 1865.
      return static_cast<std::size_t>(2 * ((row - 1) * 80 + column - 1));
    };
    const auto ch = [&](int column, int row) { return s[cell(column, row)]; };
    const auto attr = [&](int column, int row) { return s[cell(column, row) + 1]; };

    // 13-character entries: the box spans columns 53..69 and rows 12..20.
    EXPECT_EQ(ch(53, 12), static_cast<std::uint8_t>(common::utf8_to_cp437("┌")[0]));
    EXPECT_EQ(ch(69, 20), static_cast<std::uint8_t>(common::utf8_to_cp437("┘")[0]));
    const char* entries[] = {"CGA  640x200m", "EGA  640x200c", "EGA  640x350c", "VGA  640x480c",
                             "VGA  800x600c", "ATT  640x400m", "HERC 720x384m"};
    for (int k = 1; k <= 7; ++k) {
      SCOPED_TRACE(k);
      std::string line;
      for (int c = 55; c < 55 + 13; ++c) line += static_cast<char>(ch(c, 12 + k));
      EXPECT_EQ(line, entries[k - 1]);
      const std::uint8_t expected = k == 5 ? bar.selected_item_attr : bar.pull_down_attr;
      // The colour covers the 13 characters and one blank on either side, columns 54 to 68, which
      // is the whole inside of the frame.
      for (int c = 54; c < 54 + 15; ++c) EXPECT_EQ(attr(c, 12 + k), expected);
    }
    EXPECT_EQ(app.graphics.graphics_card, 5);
    app::close_pull_down(app.ui, bar);
  }
}

TEST_F(CardCommands, PrinterPinsToggleBetweenEightAndTwentyFour) {
  for (const mode_list& mode : {sequence_mode, system_mode}) {
    SCOPED_TRACE(static_cast<int>(mode.work_mode));
    open_list(mode, 4, 8, 10);
    struct step {
      int pins;
      const char* item;
      const char* line;  // the item's line in the open list, up to the longer text's end
    };
    // The step from 24 back to 8 is the one that could leave a letter: the item shrinks from 19 to
    // 18 characters, so the 20th cell of the line must turn blank.
    const step steps[] = {{24, "Impresión 24 agujas", " Impresión 24 agujas "},
                          {8, "Impresión 8 agujas", " Impresión 8 agujas  "},
                          {24, "Impresión 24 agujas", " Impresión 24 agujas "}};
    for (const step& s : steps) {
      SCOPED_TRACE(s.pins);
      app::toggle_printer_pins(app);
      EXPECT_EQ(app.graphics.printer_pins, s.pins);
      EXPECT_EQ(label(app.sequence_bar, 3, 10), s.item);
      EXPECT_EQ(label(app.system_bar, 4, 10), s.item);
      EXPECT_EQ(label(app.sequence_bar, 3, 9), "Tarjeta  VGA  640x480c");
      EXPECT_EQ(label(app.system_bar, 4, 9), "Tarjeta  VGA  640x480c");
      // No letter of the longer text is left behind on screen.
      EXPECT_EQ(list_line(10, 21), s.line);
    }
    app::close_pull_down(app.ui, mode.work_mode == 0 ? app.sequence_bar : app.system_bar);
  }
}

}  // namespace
