/*
 * Decides after a form whether its command may go on, testing for Escape before empty fields so
 * that a cancelled form shows no message.
 */
#include "signals/generation/form_checks.h"

#include "ui/forms.h"
#include "ui/messages.h"

namespace signals {

bool form_complete(ui::Toolkit& tk, int field_count) {
  if (!tk.menu.form_key_exit) return false;
  for (int n = 1; n <= field_count; ++n) {
    if (ui::field_undefined(tk, n)) {
      ui::show_message(tk, ui::message::undefined_data);
      return false;
    }
  }
  return true;
}

bool refuse(ui::Toolkit& tk) {
  ui::show_message(tk, ui::message::incorrect_data);
  return false;
}

}  // namespace signals
