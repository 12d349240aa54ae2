// The field table of the next form, its title, and the forms' start-up.
#include "common/cp437.h"
#include "ui/forms.h"

namespace ui {
namespace {

// Slots are numbered from 1, leaving index 0 unused; callers ignore any other number silently.
bool in_table(int n) { return n >= 1 && n <= 10; }

}  // namespace

void init_forms(Toolkit& tk) {
  using common::operator""_cp;
  tk.undefined_text = "indefinido"_cp;
}

// Only a reference to the caller's variable is kept, so that variable must outlive the form.
// Width, kind and sign rule are narrowed to a byte: a width of 300 would become 44.
void define_field(Toolkit& tk, int n, field_ref value_ref, int width, int kind,
                  bool may_be_undefined, bool undefined, int sign_rule) {
  if (!in_table(n)) return;
  form_field& field = tk.fields[n];
  field.value_ref = value_ref;
  field.width = static_cast<std::uint8_t>(width);
  field.kind = static_cast<std::uint8_t>(kind);
  field.may_be_undefined = may_be_undefined;
  field.undefined = undefined;
  field.sign_rule = static_cast<std::uint8_t>(sign_rule);
}

// Only the kind changes, so enabling the field again takes a new define_field.
void disable_field(Toolkit& tk, int n) {
  if (in_table(n)) tk.fields[n].kind = text_line;
}

bool field_undefined(const Toolkit& tk, int n) { return in_table(n) && tk.fields[n].undefined; }

void set_form_title(Toolkit& tk, std::string_view text, std::uint8_t attr) {
  // An empty title stays empty, without the blanks, because open_form_box tests for that to skip
  // it.
  tk.menu.pop_up_title = text.empty() ? std::string() : " " + std::string(text) + " ";
  tk.menu.pop_up_title_attr = attr;
}

}  // namespace ui
