/*
 * Draws a form from its layout and the field table. Opening the box, writing the texts and
 * painting the attributes are separate steps, so moving the highlight needs only paint_form and a
 * changed value only draw_form_line. Texts are rebuilt from the variables at each drawing.
 */
#include "ui/form_view.h"

#include "ui/form_values.h"
#include "ui/screen_text.h"
#include "ui/windows.h"

namespace ui {
namespace {

// Padding to the full width wipes what a longer earlier text left on the row; a negative width
// gives an empty text.
std::string fitted(std::string text, int width) {
  text.resize(static_cast<std::size_t>(width > 0 ? width : 0), ' ');
  return text;
}

std::string field_line_text(const Toolkit& tk, const form_entry& entry, const form_field& field) {
  std::string text = " " + entry.label;
  if (field.kind == text_line) return text;  // a disabled field: its label alone
  text += ' ';
  // The units are left out here; the layout reserves room for the undefined text alone.
  if (field.undefined) return text + tk.undefined_text;
  return text + field_value_text(field) + " " + entry.units;
}

}  // namespace

void open_form_box(Toolkit& tk, const form_layout& layout, std::uint8_t normal_attr) {
  const form_box& box = layout.box;
  // A window already standing at the box is the caller's: its frame and footer stay.
  if (tk.window_depth == 0 || !box.matches(tk.current)) {
    tk.next_window_framed = true;
    open_window(tk, box.x1, box.y1, box.x2, box.y2);
    paint_window(tk, normal_attr);
    draw_single_frame(tk, tk.menu.pop_up_frame_attr);
  }
  // Set after the frame, so that drawing the frame cannot cover it, and set on a reused window
  // too.
  if (!tk.menu.pop_up_title.empty()) set_title(tk, 3, tk.menu.pop_up_title, tk.menu.pop_up_title_attr);
}

// Rows count from 1 and must be within the layout's lines. The table is indexed by the field
// number itself, the entries by one less.
std::string form_line_text(const Toolkit& tk, const form_layout& layout, int row) {
  const form_line& line = layout.lines[static_cast<std::size_t>(row - 1)];
  const form_entry& entry = layout.entries[static_cast<std::size_t>(line.field - 1)];
  switch (line.kind) {
    case form_line_kind::heading: return fitted(" " + entry.heading, layout.inner_width);
    // No blank is put in front, unlike the other lines, which matches the width measured for plain
    // text.
    case form_line_kind::text: return fitted(entry.label, layout.inner_width);
    case form_line_kind::field: break;
  }
  return fitted(field_line_text(tk, entry, tk.fields[line.field]), layout.inner_width);
}

void draw_form_line(Toolkit& tk, const form_layout& layout, int row) {
  write_at(tk, 1, row, form_line_text(tk, layout, row));
}

void draw_form(Toolkit& tk, const form_layout& layout) {
  for (int row = 1; row <= static_cast<int>(layout.lines.size()); ++row) draw_form_line(tk, layout, row);
}

void paint_form(Toolkit& tk, const form_layout& layout, int current_field, std::uint8_t normal_attr,
                std::uint8_t highlight_attr) {
  for (int row = 1; row <= static_cast<int>(layout.lines.size()); ++row) {
    // A heading line bears its field's number, so it is highlighted together with the field; a
    // current_field of 0 highlights nothing.
    const bool current = layout.lines[static_cast<std::size_t>(row - 1)].field == current_field;
    paint_row(tk, 1, row, current ? highlight_attr : normal_attr, layout.inner_width);
  }
}

void blank_value_area(Toolkit& tk, const form_layout& layout, int field) {
  const int column = layout.value_column(field);
  // Past the right edge the count below would be zero or negative, and a negative one would turn
  // into a huge size. With column 7 and inner width 16, ten blanks are written.
  if (column > layout.inner_width) return;
  write_at(tk, column, layout.field_row(field), std::string(static_cast<std::size_t>(layout.inner_width - column + 1), ' '));
}

}  // namespace ui
