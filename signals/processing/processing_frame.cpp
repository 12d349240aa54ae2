/*
 * Holds the common steps of the processing entries: binding parameters to form fields, running a
 * form, asking for a destination and showing progress. A form entry calls the define functions,
 * then run_processing_form, then the take functions, and reads the values only after that. Both
 * ways of naming a destination report through the same tk.menu fields, so the command need not
 * know which was used. Windows are closed through the toolkit without a handle, so they must be
 * closed in the reverse order of opening.
 */
#include "signals/processing/processing_frame.h"

#include "platform/bios_keys.h"
#include "ui/forms.h"
#include "ui/numbers.h"
#include "ui/screen_text.h"
#include "ui/windows.h"

namespace signals {
namespace {

constexpr std::uint8_t escape = 27;
constexpr std::uint8_t frame_attr = 7;

// The extended flag matters because the same byte without it is an ordinary character.
bool destination_key(std::uint8_t key, bool extended) {
  return extended && key >= platform::scan::f1 && key <= platform::scan::f4;
}

void open_framed(ui::Toolkit& tk, int x1, int y1, int x2, int y2) {
  tk.next_window_framed = true;
  ui::open_window(tk, x1, y1, x2, y2);
  ui::draw_single_frame(tk, frame_attr);
}

}  // namespace

void init_processing_parameters(processing_parameters& params) { params = processing_parameters{}; }

std::uint8_t processing_highlight_attr(const ui::Toolkit& tk) { return generation_highlight_attr(tk); }

// One digit lets 0 to 9 through, so whether the slot exists is left for the entry to check.
void define_slot_field(ui::Toolkit& tk, int n, std::int16_t& slot) {
  ui::define_field(tk, n, &slot, 1, ui::integer16, true, slot < 0, ui::non_negative);
}

void take_slot_field(const ui::Toolkit& tk, int n, std::int16_t& slot) {
  if (ui::field_undefined(tk, n)) slot = undefined_slot;
}

void define_parameter_field(ui::Toolkit& tk, int n, flagged_count& param, int sign_rule) {
  ui::define_field(tk, n, &param.value, 9, ui::integer32, true, param.undefined, sign_rule);
}

// Only the flag changes; value keeps its last contents, so it means nothing while undefined is
// set.
void take_parameter_field(const ui::Toolkit& tk, int n, flagged_count& param) {
  param.undefined = ui::field_undefined(tk, n);
}

void define_coefficient_field(ui::Toolkit& tk, int n, flagged_real& param) {
  define_parameter_field(tk, n, param, 12, ui::real_exponent, ui::any_sign);
}

void run_processing_form(ui::Toolkit& tk, int column, int row, std::string_view form_text) {
  ui::run_form(tk, column, row, form_text, 1, processing_normal_attr, processing_highlight_attr(tk));
  // Only the box goes: callers still query field_undefined after this returns.
  ui::close_window(tk);
}

bool choose_destination(sequence_context& ctx, int row, bool wide) {
  ui::Toolkit& tk = ctx.tk;
  tk.menu.form_key_exit = false;
  if (!is_defined(ctx.seq.sequences[0])) return refuse(tk);
  // The window is 53 columns wide; less the two frame columns that leaves 51, the exact length of
  // the prompt.
  const int first_column = wide ? 24 : 18;
  open_framed(tk, first_column, row, first_column + 52, row + 2);
  ui::write_at_attr(tk, 1, 1, " Pulsar <F1> a <F4> para escoger secuencia destino ",
                    processing_highlight_attr(tk));
  std::uint8_t key = 0;
  bool extended = false;
  do {
    key = ui::read_key(tk);
    extended = tk.extended_key;
  } while (!destination_key(key, extended) && !(key == escape && !extended));
  ui::close_window(tk);
  // The loop ends on an extended F1..F4 or on a plain Escape, so the flag alone tells them apart.
  if (!extended) return false;
  // Filled in by hand to look like a form that ended on a function key, which is what the command
  // tests.
  tk.menu.form_key_exit = true;
  tk.menu.form_key_extended = true;
  tk.menu.form_key = key;
  return true;
}

progress_window::progress_window(ui::Toolkit& tk, int x1, int y1, int x2, int y2) : tk_(tk) {
  open_framed(tk, x1, y1, x2, y2);
  ui::paint_window(tk, processing_normal_attr);
}

progress_window::~progress_window() { ui::close_window(tk_); }

void progress_window::write(int column, std::string_view text) {
  ui::write_at_attr(tk_, column, 1, text, progress_text_attr);
}

void progress_window::show_sample(std::int32_t n) {
  write(1, " Calculando la muestra " + ui::int_text(n) + " ");
}

bool abandon_result(sequence_context& ctx) {
  copy_sequence(ctx.seq.sequences[static_cast<std::size_t>(ctx.seq.current_slot)], ctx.seq.sequences[0]);
  ctx.tk.menu.form_key_exit = false;
  return false;
}

}  // namespace signals
