// Running a form: the walk over its fields, editing, choices, and the keys that end it.
#include "ui/forms.h"

#include "platform/bios_keys.h"
#include "ui/form_field_edit.h"
#include "ui/form_layout.h"
#include "ui/form_view.h"
#include "ui/input_chars.h"
#include "ui/screen_text.h"

namespace ui {
namespace {

constexpr std::uint8_t enter_key = 13, escape_key = 27;

// Holds one run of a form over the shared tk.fields. The constructor lays the form out and picks
// the first field, so run can start drawing at once. current_ counts from 1, and is 0 when
// next_field found nothing to edit; each branch that uses a field tests for 0 first.
class form_session {
 public:
  form_session(Toolkit& tk, int column, int row, std::string_view form_text, int start_field,
               std::uint8_t normal_attr, std::uint8_t highlight_attr, bool stepping)
      : tk_(tk), normal_(normal_attr), highlight_(highlight_attr), stepping_(stepping) {
    layout_ = lay_out_form(form_text, tk.fields, column, row);
    // The width is worked out from the entry's choices, so this loop can only follow the layout.
    // It overwrites the width in the shared field table.
    for (int k = 1; k <= count(); ++k)
      if (tk.fields[k].kind == choice_field)
        tk.fields[k].width = static_cast<std::uint8_t>(choice_width(entry(k)));
    // A start outside 1..count becomes 1, and a start on a plain text line moves forward to the
    // next editable one.
    current_ = start_field >= 1 && start_field <= count() ? start_field : 1;
    if (!editable(current_)) current_ = next_field(current_, 1);
  }

  // Returns the field to go on at when stepping and a field was edited; 0 when the form ended.
  int run() {
    open_form_box(tk_, layout_, normal_);
    draw_form(tk_, layout_);
    for (;;) {
      paint_form(tk_, layout_, current_, normal_, highlight_);
      const std::uint8_t code = read_key(tk_);
      const bool extended = tk_.extended_key;
      // The typed character is handed to the editor as its first key, so it is not lost. A
      // cancelled edit keeps the loop going even when stepping.
      if (current_ != 0 && !extended && begins_value(kind(current_), code)) {
        if (edit(editor_key{code, false}) && stepping_) return current_;
      } else if (current_ != 0 && !extended && code == enter_key) {
        if (kind(current_) == choice_field) {
          toggle_choice();
          // A toggle does not advance, so the caller gets the same field back.
          if (stepping_) return current_;
        } else if (edit(std::nullopt) && stepping_) {
          return current_;
        }
      } else if (current_ != 0 && extended && code == platform::scan::up) {
        current_ = next_field(current_, -1);
      } else if (current_ != 0 && extended && code == platform::scan::down) {
        current_ = next_field(current_, 1);
      } else if (!extended && code == escape_key) {
        return finish(false, false, 0);
      } else if (is_exit_key(code, extended) && !required_field_undefined()) {
        return finish(true, extended, code);
      }
    }
  }

 private:
  int count() const { return layout_.field_count(); }
  const form_entry& entry(int k) const { return layout_.entries[static_cast<std::size_t>(k - 1)]; }
  int kind(int k) const { return tk_.fields[k].kind; }
  bool editable(int k) const { return kind(k) != text_line; }

  // The next field in direction step (+1 or -1), wrapping and skipping lines without a
  // field; `from` itself when it is the only one, 0 when there is none.
  int next_field(int from, int step) const {
    for (int i = 1; i <= count(); ++i) {
      // C++ keeps the sign of the dividend in %, hence the added count. With 5 fields, from 1 and
      // step -1: (0 - 1) % 5 is -1, plus 5 is 4, and the field is 5.
      const int k = ((from - 1 + i * step) % count() + count()) % count() + 1;
      if (editable(k)) return k;
    }
    return 0;
  }

  bool edit(std::optional<editor_key> first_key) {
    if (!edit_form_field(tk_, layout_, current_, first_key)) return false;
    // current_ moves before run returns it, so a stepping caller is given the following field.
    if (tk_.menu.auto_advance) current_ = next_field(current_, 1);
    return true;
  }

  void toggle_choice() {
    form_field& field = tk_.fields[current_];
    std::string& choice = *std::get<std::string*>(field.value_ref);
    const form_entry& e = entry(current_);
    // A value equal to neither choice becomes the first one.
    choice = choice == e.choices[0] ? e.choices[1] : e.choices[0];
    field.undefined = false;
    draw_form_line(tk_, layout_, layout_.field_row(current_));
  }

  bool is_exit_key(std::uint8_t code, bool extended) const {
    return extended ? tk_.menu.form_ext_exit_keys.test(code) : tk_.menu.form_exit_keys.test(code);
  }

  bool required_field_undefined() const {
    for (int k = 1; k <= count(); ++k)
      if (editable(k) && tk_.fields[k].undefined && !tk_.fields[k].may_be_undefined) return true;
    return false;
  }

  // Records in tk.menu how the form ended; Escape leaves form_key_exit false and form_key 0.
  // Returns in the middle of stepping bypass this, so the title lasts until the form really ends.
  int finish(bool key_exit, bool extended, std::uint8_t code) {
    tk_.menu.form_key_exit = key_exit;
    tk_.menu.form_key_extended = extended;
    tk_.menu.form_key = code;
    tk_.menu.pop_up_title.clear();
    return 0;
  }

  Toolkit& tk_;
  const std::uint8_t normal_, highlight_;
  const bool stepping_;
  form_layout layout_;
  int current_ = 0;
};

}  // namespace

void run_form(Toolkit& tk, int column, int row, std::string_view form_text, int start_field,
              std::uint8_t normal_attr, std::uint8_t highlight_attr) {
  form_session(tk, column, row, form_text, start_field, normal_attr, highlight_attr, false).run();
}

int run_form_step(Toolkit& tk, int column, int row, std::string_view form_text, int start_field,
                  std::uint8_t normal_attr, std::uint8_t highlight_attr) {
  return form_session(tk, column, row, form_text, start_field, normal_attr, highlight_attr, true).run();
}

}  // namespace ui
