// Shared by the form, line-editor and typed-input tests: a toolkit with the forms started,
// screen rows read back as UTF-8, and a probe that records the editor's state at chosen
// moments (the <CtrlAlt> of a key script runs it at the next key read).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/cp437.h"
#include "toolkit_fixture.h"
#include "ui/forms.h"

namespace form_test {

struct cursor_probe {
  int column = 0;  // 1-based screen column
  int row = 0;
  int shape_start = 0, shape_end = 0;
  std::string line;  // the cursor's screen row, UTF-8
};

class FormFixture : public toolkit_test::ToolkitFixture {
 protected:
  FormFixture() {
    ui::init_forms(tk);
    hm.machine.keyboard.ctrl_alt_hook = [this] { probes.push_back(probe()); };
  }

  void keys(std::string_view script) { hm.type(script); }

  std::string row_utf8(int row) const { return common::cp437_to_utf8(hm.row_text(row), true); }
  // Columns first..last (1-based) of a screen row, UTF-8.
  std::string cells(int row, int first, int last) const {
    return common::cp437_to_utf8(hm.row_text(row).substr(first - 1, last - first + 1), true);
  }

  cursor_probe probe() const {
    const platform::TextScreen& screen = hm.machine.screen;
    return {screen.cursor_column + 1, screen.cursor_row + 1, screen.cursor_start, screen.cursor_end,
            row_utf8(screen.cursor_row + 1)};
  }

  std::vector<cursor_probe> probes;
};

}  // namespace form_test
