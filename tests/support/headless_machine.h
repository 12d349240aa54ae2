// A machine on the headless front-end for unit tests: keys come from a key script given as
// a string, and ending the program throws program_ended instead of exiting.
#pragma once

#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/cp437.h"

#include "platform/headless_frontend.h"
#include "platform/key_script.h"
#include "platform/machine.h"

namespace test_support {

struct program_ended {
  int code;
};

class HeadlessMachine {
 public:
  explicit HeadlessMachine(std::string_view keys = "") {
    machine.exit_handler = [](int code) { throw program_ended{code}; };
    type(keys);
  }

  // Replaces the keys still to come with a new script.
  void type(std::string_view keys) {
    platform::key_script script = platform::parse_key_script(keys);
    if (!script.error.empty()) throw std::invalid_argument(script.error);
    frontend = std::make_unique<platform::HeadlessFrontend>(machine, std::move(script), dump);
    machine.attach(frontend.get());
  }

  // The text of row (1-based) of the visible screen, code page 437 bytes.
  std::string row_text(int row) const {
    std::string text;
    for (int column = 0; column < platform::TextScreen::columns; ++column)
      text += static_cast<char>(machine.screen.char_at(column, row - 1));
    return text;
  }
  std::uint8_t attr(int column, int row) const { return machine.screen.attr_at(column - 1, row - 1); }

  // The whole screen as UTF-8, one line a row.
  std::string screen_text() const {
    std::string text;
    for (int row = 1; row <= 25; ++row) text += common::cp437_to_utf8(row_text(row), true) + "\n";
    return text;
  }
  // Every attribute of the screen, row by row.
  std::vector<std::uint8_t> attributes() const {
    std::vector<std::uint8_t> cells;
    for (int row = 1; row <= 25; ++row)
      for (int column = 1; column <= 80; ++column) cells.push_back(attr(column, row));
    return cells;
  }
  std::uint8_t ch(int column, int row) const { return machine.screen.char_at(column - 1, row - 1); }

  platform::Machine machine;
  std::ostringstream dump;
  std::unique_ptr<platform::HeadlessFrontend> frontend;
};

// The attribute of (column, row), 1-based, in attributes caught with attributes().
inline std::uint8_t attribute_at(const std::vector<std::uint8_t>& shot, int column, int row) {
  return shot[static_cast<std::size_t>((row - 1) * 80 + column - 1)];
}

// Columns first..last (1-based) of a row of a screen caught with screen_text(), as UTF-8.
inline std::string cells_of(const std::string& shot, int row, int first, int last) {
  std::size_t at = 0;
  for (int r = 1; r < row; ++r) at = shot.find('\n', at) + 1;
  const std::string line = common::utf8_to_cp437(shot.substr(at, shot.find('\n', at) - at));
  return common::cp437_to_utf8(
      line.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1)));
}

}  // namespace test_support
