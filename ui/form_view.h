// What a form looks like in its box: the window, the lines of headings, labels, values and
// units, and the highlight of the current field.
#pragma once

#include <cstdint>
#include <string>

#include "ui/form_layout.h"
#include "ui/toolkit.h"

namespace ui {

// Opens the form's framed window, or reuses the top window when it has exactly the box's
// rectangle; paints it, frames it and sets the pending title.
void open_form_box(Toolkit& tk, const form_layout& layout, std::uint8_t normal_attr);

// The text of window row `row`, exactly inner_width characters long.
std::string form_line_text(const Toolkit& tk, const form_layout& layout, int row);
void draw_form_line(Toolkit& tk, const form_layout& layout, int row);
void draw_form(Toolkit& tk, const form_layout& layout);

// Paints the current field's line and heading with highlight_attr, the others with normal_attr.
void paint_form(Toolkit& tk, const form_layout& layout, int current_field, std::uint8_t normal_attr,
                std::uint8_t highlight_attr);

// Blanks a field's line from its value column to the end (the editor's area).
void blank_value_area(Toolkit& tk, const form_layout& layout, int field);

}  // namespace ui
