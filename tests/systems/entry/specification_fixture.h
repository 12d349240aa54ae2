// Shared by the specification tests: the command context of system mode on a headless
// machine, with the shell's callbacks recorded, and screen copies taken at the script's
// <CtrlAlt> (the next key read after it), so that a screen or a message window can be read
// while it waits for its key. Screen texts are code page 437 (write expectations as "…"_cp).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/cp437.h"
#include "support/headless_machine.h"
#include "systems/design/system_record.h"
#include "systems/system_context.h"
#include "ui/forms.h"
#include "ui/toolkit.h"

namespace specification_test {

using common::operator""_cp;

using screen_copy = std::vector<std::string>;  // rows 1..25 at [0..24]

class SpecificationFixture : public ::testing::Test {
 protected:
  SpecificationFixture()
      : ctx{tk, state, marks, mask, [this] { ++redraws; },
            [this](int tipo, bool keep) { rebuilds.emplace_back(tipo, keep); }} {
    ui::init_forms(tk);
    systems::init_systems(state);
    hm.machine.keyboard.ctrl_alt_hook = [this] {
      screen_copy copy;
      for (int row = 1; row <= platform::TextScreen::rows; ++row) {
        std::string text = hm.row_text(row);
        for (char& ch : text)
          if (ch == '\0') ch = ' ';  // a cleared cell shows as a blank
        copy.push_back(std::move(text));
      }
      copies.push_back(std::move(copy));
      attributes.push_back(row_attributes());
    };
  }

  void keys(std::string_view script) { hm.type(script); }

  systems::tipo_ficha_filtro& current() { return state.current; }

  // Columns first..last (1-based) of a row of a copy.
  static std::string cells(const screen_copy& copy, int row, int first, int last) {
    return copy[static_cast<std::size_t>(row - 1)].substr(static_cast<std::size_t>(first - 1),
                                                          static_cast<std::size_t>(last - first + 1));
  }
  static bool shows(const screen_copy& copy, std::string_view text) {
    for (const std::string& row : copy)
      if (row.find(text) != std::string::npos) return true;
    return false;
  }
  // Whether any copy shows the text.
  bool seen(std::string_view text) const {
    for (const screen_copy& copy : copies)
      if (shows(copy, text)) return true;
    return false;
  }

  // Attribute of (column, row) of copy k.
  std::uint8_t attr_in(std::size_t k, int column, int row) const {
    return attributes[k][static_cast<std::size_t>((row - 1) * 80 + column - 1)];
  }

  test_support::HeadlessMachine hm;
  ui::Toolkit tk{hm.machine};
  systems::system_state state;
  systems::iir_edge_marks marks;
  std::string mask = "*";
  int redraws = 0;
  std::vector<std::pair<int, bool>> rebuilds;  // (new_tipo, keep) of every bar rebuild
  std::vector<screen_copy> copies;
  std::vector<std::vector<std::uint8_t>> attributes;
  // Built by the constructor: as a default member initializer, g++ 12 with the sanitizers
  // builds this aggregate of references and lambdas at the wrong offsets.
  systems::system_context ctx;

 private:
  std::vector<std::uint8_t> row_attributes() const {
    std::vector<std::uint8_t> out;
    for (int row = 1; row <= 25; ++row)
      for (int column = 1; column <= 80; ++column) out.push_back(hm.attr(column, row));
    return out;
  }
};

}  // namespace specification_test
