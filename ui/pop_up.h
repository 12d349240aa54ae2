// Pop-up selection lists: a framed box of item lines, one highlighted, moved with the arrows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/toolkit.h"

namespace ui {

// The labels of an item list "one\two\three".
std::vector<std::string_view> split_items(std::string_view items);

// Returns the chosen item (1-based) or 0 for Escape; results of special exits in tk.menu.
// The box stays open: the caller closes it.
int pop_up_menu(Toolkit& tk, int column, int row, std::string_view items, int initial,
                std::uint8_t normal_attr, std::uint8_t highlight_attr);

}  // namespace ui
