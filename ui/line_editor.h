// The line editor with a keystroke already in hand: a form starts editing a field on the key
// that begins its value, and that key must be the editor's first.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ui/toolkit.h"

namespace ui {

struct editor_key {
  std::uint8_t code = 0;
  bool extended = false;
};

// edit_line (forms.h), with first_key handled before the keyboard is read.
void edit_line(Toolkit& tk, int column, int row, std::string& text, std::string_view allowed,
               std::optional<editor_key> first_key);

}  // namespace ui
