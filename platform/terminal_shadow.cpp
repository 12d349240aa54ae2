/*
 * Finds which cells of a text screen changed since the previous update, as one span per row, by
 * comparing it with a kept copy that the new screen then replaces. Before a first update, or after
 * invalidate, whole rows are reported.
 */
#include "platform/terminal_shadow.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

// A cell is its character byte and its attribute byte.
bool same_cell(const std::uint8_t* a, const std::uint8_t* b) {
  return a[0] == b[0] && a[1] == b[1];
}

row_damage damage_of_row(const std::uint8_t* now, const std::uint8_t* sent) {
  // Rows that pass this test differ in some cell, which is what stops both unbounded loops below.
  if (std::memcmp(now, sent, TextScreen::row_bytes) == 0) return {};
  row_damage damage;
  damage.first = 0;
  while (same_cell(now + 2 * damage.first, sent + 2 * damage.first)) ++damage.first;
  damage.last = TextScreen::columns - 1;
  while (same_cell(now + 2 * damage.last, sent + 2 * damage.last)) --damage.last;
  return damage;
}

}  // namespace

screen_damage ShadowScreen::update(const std::uint8_t* cells) {
  screen_damage damage;
  for (int row = 0; row < TextScreen::rows; ++row) {
    const int at = row * TextScreen::row_bytes;
    damage[row] = valid_ ? damage_of_row(cells + at, sent_.data() + at)
                         : row_damage{0, TextScreen::columns - 1};
  }
  std::copy_n(cells, TextScreen::size_bytes, sent_.begin());
  valid_ = true;
  return damage;
}

}  // namespace platform
