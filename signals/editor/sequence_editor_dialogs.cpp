/*
 * Asks the user for a sample index, a new start and length, or a stretch and its value, in windows
 * laid over the list. Both forms follow one path: the fields are bound to local variables,
 * run_space_form shows them, form_complete checks them, and the record is written after the range
 * tests have passed. An abandoned or refused form therefore leaves the sequence as it was. The
 * fields must be defined before run_space_form is called, because that call already runs the form
 * on them.
 */
#include "signals/editor/sequence_editor_dialogs.h"

#include <string_view>

#include "signals/editor/sample_shift.h"
#include "signals/editor/sequence_list.h"
#include "signals/generation/form_checks.h"
#include "ui/forms.h"
#include "ui/messages.h"
#include "ui/screen_text.h"
#include "ui/windows.h"

namespace signals {
namespace {

constexpr std::uint8_t label_attr = 15;
constexpr std::uint8_t form_normal_attr = 7;
constexpr int highlight_entry = 2;
constexpr std::uint8_t space_key = 32;
constexpr int index_field_width = 9;
constexpr int value_field_width = 10;
constexpr int index_input_width = 11;

struct dialog_box {
  int x1, y1, x2, y2;
};

// The frame takes a cell on each side, so the rows left inside are y2 - y1 - 1: one for the
// prompt, two for the fields of Redefinir (22 to 25) and four for those of Llenar (20 to 25). A
// form that gains a field needs a taller box.
constexpr dialog_box go_to_box{34, 23, 68, 25};
constexpr dialog_box redefine_box{35, 22, 67, 25};
constexpr dialog_box fill_box{34, 20, 67, 25};

void open_framed(ui::Toolkit& tk, const dialog_box& box, std::uint8_t frame_attr) {
  tk.next_window_framed = true;
  ui::open_window(tk, box.x1, box.y1, box.x2, box.y2);
  ui::draw_single_frame(tk, frame_attr);
}

// Runs a form in a framed window of its own size, accepted with the space bar alone: the
// function keys that the generation command lets accept its forms do not accept these.
// Closes the window; true when the form was accepted.
bool run_space_form(ui::Toolkit& tk, const dialog_box& box, std::string_view title,
                    std::string_view form_text) {
  open_framed(tk, box, tk.menu.pop_up_frame_attr);
  ui::set_footer(tk, 3, " <SPACE> Aceptar ", label_attr);
  ui::set_form_title(tk, title, label_attr);

  // The caller's function keys are set aside while the form runs and put back after it, since the
  // generation command relies on them for its own forms. form_exit_keys is not saved: it is left
  // empty.
  const ui::key_set ext_exit_keys = tk.menu.form_ext_exit_keys;
  tk.menu.form_ext_exit_keys.reset();
  tk.menu.form_exit_keys.reset();
  tk.menu.form_exit_keys.set(space_key);
  ui::run_form(tk, box.x1, box.y1, form_text, 1, form_normal_attr, tk.colours[highlight_entry]);
  tk.menu.form_exit_keys.reset();
  tk.menu.form_ext_exit_keys = ext_exit_keys;

  ui::close_window(tk);
  return tk.menu.form_key_exit;
}

}  // namespace

std::optional<std::int64_t> ask_sample_index(ui::Toolkit& tk, std::int32_t shown) {
  open_framed(tk, go_to_box, label_attr);
  const std::string_view prompt = " Muestra deseada : ";
  ui::write_at(tk, 1, 1, prompt);
  // The prompt is 19 characters long, so the input starts at column 20.
  ui::go_to(tk, static_cast<int>(prompt.size()) + 1, 1);
  tk.input_width = index_input_width;
  std::int32_t n = shown;
  ui::input_long(tk, n);
  // Copied before the cursor and window calls, so that the answer is the one input_long gave.
  const bool escaped = tk.line_escaped;
  ui::hide_cursor(tk);
  ui::close_window(tk);
  if (escaped) return std::nullopt;
  // The index is not checked here: go_to_index leaves the cursor where it is when the sample is
  // not defined.
  return n;
}

bool redefine_sequence(ui::Toolkit& tk, tipo_secuencia& seq) {
  std::int32_t start = seq.inicial;
  std::int32_t length = seq.nmuestras;
  ui::define_field(tk, 1, &start, index_field_width, ui::integer32, true, false, ui::any_sign);
  ui::define_field(tk, 2, &length, index_field_width, ui::integer32, true, seq.nmuestras <= 0,
                   ui::non_negative);
  const std::string_view form = "/Muestra inicial :@\\/Longitud :@muestras";
  if (!run_space_form(tk, redefine_box, "Redefinir", form)) return false;
  if (!form_complete(tk, 2)) return false;

  // The sum is made in 64 bits because two large typed values could overflow 32. end is one past
  // the last sample: start 500 with length 13 gives 513 and is accepted, length 14 gives 514 and
  // is refused.
  const std::int64_t end = static_cast<std::int64_t>(start) + length;
  if (start < first_index || start > last_index || length < 1 || end > last_index + 1) return refuse(tk);
  seq.inicial = start;
  seq.nmuestras = length;
  // The limits are inclusive: start -10 with length 21 gives end 11 and lim_fin 10.
  seq.lim_ini = start;
  seq.lim_fin = static_cast<std::int32_t>(end - 1);
  seq.lim_ini_indef = false;
  seq.lim_fin_indef = false;
  return true;
}

bool fill_stretch(ui::Toolkit& tk, tipo_secuencia& seq) {
  std::int32_t first = 0;
  std::int32_t last = 0;
  common::complex z;
  ui::define_field(tk, 1, &first, index_field_width, ui::integer32, true, true, ui::any_sign);
  ui::define_field(tk, 2, &last, index_field_width, ui::integer32, true, true, ui::any_sign);
  ui::define_field(tk, 3, &z.R, value_field_width, ui::real_exponent, true, true, ui::any_sign);
  ui::define_field(tk, 4, &z.I, value_field_width, ui::real_exponent, true, true, ui::any_sign);
  const std::string_view form =
      "/Primera muestra  :@\\/Ultima muestra   :@\\/Parte real       :@\\/Parte imaginaria :@";
  if (!run_space_form(tk, fill_box, "Llenar", form)) return false;
  if (!form_complete(tk, 4)) return false;

  // A stretch of a single sample is refused, as first must be below last. With inicial 0 and 10
  // samples, 0 to 9 is accepted and 0 to 10 is not. An undefined sequence ends before inicial, so
  // no stretch fits in it.
  if (first < seq.inicial || first >= last || last > last_defined_index(seq)) return refuse(tk);
  fill_samples(seq, first, last, z);
  return true;
}

}  // namespace signals
