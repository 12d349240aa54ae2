// What the terminal was last sent, cell by cell, so that only damaged cells are written.
#pragma once

#include <array>
#include <cstdint>

#include "platform/text_screen.h"

namespace platform {

// The cells of one row that differ from what was sent: first..last, both included.
struct row_damage {
  int first = 0;
  int last = -1;
  bool empty() const { return last < first; }
  friend bool operator==(const row_damage&, const row_damage&) = default;
};

using screen_damage = std::array<row_damage, TextScreen::rows>;

class ShadowScreen {
 public:
  // Pre: cells holds TextScreen::size_bytes bytes (character and attribute per cell).
  // Compares cells with what was sent, returns the damage of every row and takes cells as
  // sent. A cell is damaged when its character or its attribute changed.
  screen_damage update(const std::uint8_t* cells);

  // What the terminal shows is unknown: the next update damages every cell.
  void invalidate() { valid_ = false; }

 private:
  std::array<std::uint8_t, TextScreen::size_bytes> sent_{};
  bool valid_ = false;
};

}  // namespace platform
