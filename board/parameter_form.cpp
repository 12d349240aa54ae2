#include "board/parameter_form.h"

#include <optional>

#include "board/board_frequencies.h"
#include "ui/decimal_text.h"
#include "ui/dialog_windows.h"
#include "ui/form_layout.h"
#include "ui/form_view.h"
#include "ui/forms.h"
#include "ui/screen_text.h"
#include "ui/windows.h"

namespace board {
namespace {

constexpr std::string_view form_text = "/a :@\\/b :@";
constexpr int window_width = 18, window_height = 6;
constexpr std::uint8_t window_attr = 7, footer_attr = 15;
constexpr std::uint8_t space_key = 32;
constexpr std::int16_t default_a = 13, default_b = 36;

std::string frequency_line(const ui::Toolkit& tk, std::string_view label, std::optional<double> khz) {
  std::string line(label);
  if (khz) line += ui::fixed_text(*khz, 3) + " KHz ";
  else line += tk.undefined_text;
  return line;
}

// Rows 3 and 4 of the parameter window's text area, column 2. The form's box lies over the
// window's upper rows, so the lines go to their screen places whichever window is on top.
void show_frequencies(ui::Toolkit& tk, const board_settings& board, int x1, int y1) {
  ui::write_screen(tk, x1 + 2, y1 + 3, cutoff_line(tk, board.board_a));
  ui::write_screen(tk, x1 + 2, y1 + 4, sampling_line(tk, board.board_a, board.board_b));
}

}  // namespace

std::string cutoff_line(const ui::Toolkit& tk, std::int16_t a) {
  return frequency_line(tk, "Fc= ", cutoff_khz(a));
}

std::string sampling_line(const ui::Toolkit& tk, std::int16_t a, std::int16_t b) {
  return frequency_line(tk, "Fm= ", sampling_khz(a, b));
}

bool ask_parameters(ui::Toolkit& tk, board_settings& board, int x1, int y1, bool offer_defaults) {
  if (offer_defaults) {
    if (board.board_a == undefined_parameter) board.board_a = default_a;
    if (board.board_b == undefined_parameter) board.board_b = default_b;
  }
  const ui::window_scope windows(tk);
  tk.next_window_framed = true;
  ui::open_window(tk, x1, y1, x1 + window_width - 1, y1 + window_height - 1);
  ui::paint_window(tk, window_attr);
  ui::draw_single_frame(tk, window_attr);
  ui::set_footer(tk, 3, " <SPC> Aceptar ", footer_attr);

  ui::define_field(tk, 1, &board.board_a, 2, ui::integer16, true, board.board_a == undefined_parameter,
                   ui::any_sign);
  ui::define_field(tk, 2, &board.board_b, 2, ui::integer16, true, board.board_b == undefined_parameter,
                   ui::any_sign);
  const std::uint8_t highlight = tk.colours[2];
  // The form's box opened here, before the first read-outs, so that none is drawn under it.
  ui::open_form_box(tk, ui::lay_out_form(form_text, tk.fields, x1, y1), window_attr);
  tk.menu.form_exit_keys.reset();
  tk.menu.form_ext_exit_keys.reset();
  tk.menu.form_exit_keys.set(space_key);
  int at = 1;
  do {
    // A field emptied in the form reads as undefined from here on.
    if (ui::field_undefined(tk, 1)) board.board_a = undefined_parameter;
    if (ui::field_undefined(tk, 2)) board.board_b = undefined_parameter;
    show_frequencies(tk, board, x1, y1);
  } while ((at = ui::run_form_step(tk, x1, y1, form_text, at, window_attr, highlight)) != 0);
  if (ui::field_undefined(tk, 1)) board.board_a = undefined_parameter;
  if (ui::field_undefined(tk, 2)) board.board_b = undefined_parameter;
  tk.menu.form_exit_keys.reset();
  return tk.menu.form_key_exit;
}

}  // namespace board
