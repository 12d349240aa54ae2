// The plots' limits forms: a framed form at its place with the footer " <SPACE> Aceptar ",
// ended by Space (accept) or Escape.
#pragma once

#include <string_view>

#include "ui/toolkit.h"

namespace graphics {

// Runs the form text (its fields defined by the caller) with its top-left corner at
// (column, row); the window is closed afterwards. True when Space accepted it. The form's
// exit keys are as before afterwards.
bool run_space_form(ui::Toolkit& tk, std::string_view text, int column, int row);

}  // namespace graphics
