// Editing one field of a form in place, with the rules of its kind.
#pragma once

#include <optional>

#include "ui/form_layout.h"
#include "ui/line_editor.h"
#include "ui/toolkit.h"

namespace ui {

// Edits field `field` (kinds 0 to 4) on its line, reopening the editor while a number does
// not evaluate or breaks the field's rules. Returns false when the user pressed Escape: the
// variable and the undefined flag are then as they were.
bool edit_form_field(Toolkit& tk, const form_layout& layout, int field,
                     std::optional<editor_key> first_key);

}  // namespace ui
