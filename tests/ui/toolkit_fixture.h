// Shared by the toolkit tests: a Toolkit on a headless machine, a recognisable screen
// pattern, and a way to read back how a fatal toolkit error ended the program.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/cp437.h"
#include "support/headless_machine.h"
#include "ui/toolkit.h"

namespace toolkit_test {

using screen_bytes = std::vector<std::uint8_t>;

inline screen_bytes snapshot(const platform::TextScreen& screen) {
  return screen_bytes(screen.video(), screen.video() + platform::TextScreen::size_bytes);
}

// Every cell gets a character and an attribute that differ from its neighbours'.
inline void fill_pattern(std::uint8_t* cells) {
  for (int i = 0; i < platform::TextScreen::columns * platform::TextScreen::rows; ++i) {
    cells[2 * i] = static_cast<std::uint8_t>('!' + i % 90);
    cells[2 * i + 1] = static_cast<std::uint8_t>(1 + i % 251);
  }
}

struct fatal_report {
  int exit_code = -1;
  int error_code = -1;  // -1: no message found on the screen
  std::string text;     // code page 437, up to the bell
  bool bell = false;
};

class ToolkitFixture : public ::testing::Test {
 protected:
  explicit ToolkitFixture(std::string_view keys = "") : hm(keys) {}

  // Runs action, which must end the program, and reads the error message off the screen.
  template <class Action>
  fatal_report run_to_fatal(Action action) {
    fatal_report report;
    try {
      action();
      ADD_FAILURE() << "the program did not end";
    } catch (const test_support::program_ended& ended) {
      report.exit_code = ended.code;
    }
    std::string screen;
    for (int row = 1; row <= platform::TextScreen::rows; ++row) screen += hm.row_text(row);
    const std::string prefix = common::utf8_to_cp437("Error en ejecución (");
    const std::size_t at = screen.find(prefix);
    if (at == std::string::npos) return report;
    std::size_t pos = at + prefix.size();
    const std::size_t close = screen.find("): ", pos);
    if (close == std::string::npos) return report;
    report.error_code = std::stoi(screen.substr(pos, close - pos));
    const std::size_t bell = screen.find('\a', close);
    report.text = screen.substr(close + 3, bell == std::string::npos ? std::string::npos : bell - close - 3);
    report.bell = bell != std::string::npos;
    return report;
  }

  test_support::HeadlessMachine hm;
  ui::Toolkit tk{hm.machine};
};

}  // namespace toolkit_test
