/*
 * Runs the editor on one field until its text is accepted or Escape is pressed. The variable is
 * written only on acceptance, so Escape needs no undo.
 */
#include "ui/form_field_edit.h"

#include <string>

#include "ui/form_values.h"
#include "ui/form_view.h"
#include "ui/input_chars.h"
#include "ui/numbers.h"
#include "ui/screen_text.h"

namespace ui {
namespace {

// Takes a confirmed text into the field; false when it is refused.
bool accept_text(form_field& field, const std::string& text) {
  // When undefined is not allowed, an empty text is stored in a text field but refused by evaluate
  // in a numeric one.
  if (text.empty() && field.may_be_undefined) {
    field.undefined = true;
    return true;
  }
  if (field.kind == text_field) {
    store_text(field, text);
    return true;
  }
  const real_evaluation result = evaluate(fold_upper(text));
  if (result.eval_error || !number_fits_field(field, result.value)) return false;
  store_number(field, result.value);
  return true;
}

}  // namespace

bool edit_form_field(Toolkit& tk, const form_layout& layout, int field,
                     std::optional<editor_key> first_key) {
  form_field& entry = tk.fields[field];
  std::string text = entry.undefined ? std::string() : field_value_text(entry);
  blank_value_area(tk, layout, field);
  tk.input_width = entry.width;
  const int row = layout.field_row(field);
  bool done = false;
  while (!done) {
    edit_line(tk, layout.value_column(field), row, text, allowed_chars_of_kind(entry.kind), first_key);
    // The key that opened the editor counts once; a reopened editor starts from the refused text
    // without it.
    first_key.reset();
    if (tk.line_escaped) break;
    done = accept_text(entry, text);
  }
  // Redrawn from the variable, which brings the old value back after Escape.
  draw_form_line(tk, layout, row);
  return done;
}

}  // namespace ui
