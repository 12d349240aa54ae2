// Typed inputs at the cursor: the line editor, reopened until the text is a valid value or
// the user presses Escape.
#include "ui/forms.h"
#include "ui/input_chars.h"
#include "ui/numbers.h"
#include "ui/screen_text.h"

namespace ui {
namespace {

// Edits text at the cursor until accept(text) holds or Escape is pressed; returns whether
// the text was accepted.
template <typename Accept>
bool edit_at_cursor_until(Toolkit& tk, std::string& text, std::string_view allowed, Accept accept) {
  const int column = cursor_column(tk);
  const int row = cursor_row(tk);
  for (;;) {
    edit_line(tk, column, row, text, allowed);
    if (tk.line_escaped) return false;
    if (accept(text)) return true;
  }
}

template <typename Integer>
void input_integer_within(Toolkit& tk, Integer& var, bool limit_to_16_bits) {
  std::string text = int_text(var);
  integer_evaluation result;
  const bool accepted = edit_at_cursor_until(tk, text, integer_chars(), [&](const std::string& typed) {
    result = evaluate_integer(fold_upper(typed));
    return !result.eval_error && (!limit_to_16_bits || (result.value > -32768 && result.value < 32768));
  });
  if (accepted) var = static_cast<Integer>(result.value);
}

}  // namespace

void input_integer(Toolkit& tk, std::int16_t& var) { input_integer_within(tk, var, true); }

void input_long(Toolkit& tk, std::int32_t& var) { input_integer_within(tk, var, false); }

// Escape gives back the value of the text shown, which is var as formatted in input_width.
void input_real(Toolkit& tk, common::real6& var) {
  std::string text = format_real(var, tk.input_width, 1);
  real_evaluation result;
  edit_at_cursor_until(tk, text, exponent_real_chars(), [&](const std::string& typed) {
    result = evaluate(fold_upper(typed));
    return !result.eval_error;
  });
  if (tk.line_escaped) result = evaluate(fold_upper(text));
  if (!result.eval_error) var = result.value;
}

void input_text(Toolkit& tk, std::string& text) {
  edit_line(tk, cursor_column(tk), cursor_row(tk), text, text_chars());
}

}  // namespace ui
