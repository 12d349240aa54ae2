// Data-entry forms, the line editor beneath every typed input, and the stand-alone inputs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/real6.h"
#include "ui/toolkit.h"

namespace ui {

// Sets undefined_text; part of the program's start-up.
void init_forms(Toolkit& tk);

void define_field(Toolkit& tk, int n, field_ref value_ref, int width, int kind,
                  bool may_be_undefined, bool undefined, int sign_rule);
void disable_field(Toolkit& tk, int n);
bool field_undefined(const Toolkit& tk, int n);
void set_form_title(Toolkit& tk, std::string_view text, std::uint8_t attr);

// Runs a form at screen (column, row) until Escape or an exit key of tk.menu; exit keys are
// ignored while a field that may not be undefined is undefined, Escape never is. The box
// stays open (the caller closes it); a top window with the box's rectangle is reused.
void run_form(Toolkit& tk, int column, int row, std::string_view form_text, int start_field,
              std::uint8_t normal_attr, std::uint8_t highlight_attr);
// Returns after one field has been edited or a choice toggled, with the field to go on at;
// 0 when the form ended. A cancelled edit does not return.
int run_form_step(Toolkit& tk, int column, int row, std::string_view form_text, int start_field,
                  std::uint8_t normal_attr, std::uint8_t highlight_attr);

// Edits text in place at window position (column, row) within tk.input_width characters,
// accepting only the characters of allowed. Sets tk.line_escaped.
void edit_line(Toolkit& tk, int column, int row, std::string& text, std::string_view allowed);

// Typed inputs at the cursor.
void input_integer(Toolkit& tk, std::int16_t& var);
void input_long(Toolkit& tk, std::int32_t& var);
void input_real(Toolkit& tk, common::real6& var);
void input_text(Toolkit& tk, std::string& text);

}  // namespace ui
