/*
 * Checks how ShadowScreen reduces the difference between two states of the text screen to a first
 * and last changed column for each row. Every update both reports the damage and takes the given
 * cells as the new reference, so the order of updates matters. The fixture sends a filled screen
 * once, and its tests then see only what they change afterwards.
 */
#include "platform/terminal_shadow.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace platform {
namespace {

class TerminalShadow : public ::testing::Test {
 protected:
  TerminalShadow() {
    for (int i = 0; i < TextScreen::size_bytes; i += 2) {
      // i is even, so the letters run a, c, e up to y and start again at i = 26; neighbouring
      // cells therefore differ.
      cells_[i] = static_cast<std::uint8_t>('a' + i % 26);
      cells_[i + 1] = 0x17;
    }
    // The first update reports the whole screen as damaged; it is spent here so that the tests
    // start from a screen already sent.
    shadow_.update(cells_.data());
  }
  std::uint8_t& character(int column, int row) { return cells_[TextScreen::offset(column, row)]; }
  std::uint8_t& attribute(int column, int row) {
    return cells_[TextScreen::offset(column, row) + 1];
  }

  std::array<std::uint8_t, TextScreen::size_bytes> cells_{};
  ShadowScreen shadow_;
};

// An expected value of {} stands for a row without damage.
bool all_rows_are(const screen_damage& damage, row_damage expected) {
  for (const row_damage& row : damage)
    if (row != expected) return false;
  return true;
}

TEST_F(TerminalShadow, EverythingIsDamagedUntilSentAndAfterInvalidate) {
  ShadowScreen fresh;
  EXPECT_TRUE(all_rows_are(fresh.update(cells_.data()), {0, TextScreen::columns - 1}));
  EXPECT_TRUE(all_rows_are(fresh.update(cells_.data()), {}));
  fresh.invalidate();
  EXPECT_TRUE(all_rows_are(fresh.update(cells_.data()), {0, TextScreen::columns - 1}));
}

struct cell_change {
  int column, row;
  // True changes the attribute byte of the cell, false its character byte.
  bool attribute_only;
};
struct damage_case {
  const char* what;
  std::vector<cell_change> changes;
  std::map<int, row_damage> expected;  // rows not named are undamaged
};

TEST_F(TerminalShadow, DamageSpansTheChangedCellsOfEachRow) {
  // A row has one span, not a list of cells: changes at columns 0 and 79 give 0..79, and changes
  // at 10 and 20 give 10..20 with the untouched cells between them included.
  const std::vector<damage_case> cases = {
      {"one character", {{5, 3, false}}, {{3, {5, 5}}}},
      {"one attribute", {{5, 3, true}}, {{3, {5, 5}}}},
      {"both ends of a row", {{0, 0, false}, {79, 0, true}}, {{0, {0, 79}}}},
      {"last cell of the screen", {{79, 24, false}}, {{24, {79, 79}}}},
      {"two rows", {{10, 7, false}, {20, 7, false}, {3, 8, true}},
       {{7, {10, 20}}, {8, {3, 3}}}},
  };
  // The cases share cells and shadow and nothing is reset between them; each can start afresh only
  // because the update before it took the changes as sent.
  for (const damage_case& c : cases) {
    for (const cell_change& change : c.changes)
      ++(change.attribute_only ? attribute(change.column, change.row)
                               : character(change.column, change.row));
    const screen_damage damage = shadow_.update(cells_.data());
    for (int row = 0; row < TextScreen::rows; ++row) {
      const auto named = c.expected.find(row);
      const row_damage expected = named == c.expected.end() ? row_damage{} : named->second;
      EXPECT_EQ(damage[row], expected) << c.what << ", row " << row << ": got "
                                       << damage[row].first << ".." << damage[row].last;
    }
    EXPECT_TRUE(all_rows_are(shadow_.update(cells_.data()), {})) << c.what << " was taken as sent";
  }
}

TEST_F(TerminalShadow, ACellChangedAndChangedBackIsNoDamage) {
  // Damage comes from comparing contents at the update, so a change undone before it leaves no
  // trace.
  ++character(40, 12);
  --character(40, 12);
  EXPECT_TRUE(all_rows_are(shadow_.update(cells_.data()), {}));
}

}  // namespace
}  // namespace platform
