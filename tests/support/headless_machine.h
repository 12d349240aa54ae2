// A machine on the headless front-end for unit tests: keys come from a key script given as
// a string, and ending the program throws program_ended instead of exiting.
#pragma once

#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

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
  std::uint8_t ch(int column, int row) const { return machine.screen.char_at(column - 1, row - 1); }

  platform::Machine machine;
  std::ostringstream dump;
  std::unique_ptr<platform::HeadlessFrontend> frontend;
};

}  // namespace test_support
