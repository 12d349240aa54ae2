/*
 * Runs a form in a framed window sized from the form's own layout, with Space as the only key in
 * the toolkit's exit sets. Those sets are shared by other forms, so they are saved before and put
 * back after the run.
 */
#include "graphics/system_plots/space_form.h"

#include <cstdint>
#include <string>

#include "ui/dialog_windows.h"
#include "ui/form_layout.h"
#include "ui/forms.h"
#include "ui/windows.h"

namespace graphics {
namespace {

constexpr std::uint8_t space_key = 32;
constexpr std::uint8_t normal_attr = 7, footer_attr = 15;
constexpr int footer_offset = 7;

}  // namespace

bool run_space_form(ui::Toolkit& tk, std::string_view text, int column, int row) {
  const ui::window_scope windows(tk);
  // The form reuses this window, keeping its frame and footer.
  const ui::form_box box = ui::lay_out_form(text, tk.fields, column, row).box;
  // Must be set before the window is opened, as the next window takes it up.
  tk.next_window_framed = true;
  ui::open_window(tk, box.x1, box.y1, box.x2, box.y2);
  ui::draw_single_frame(tk, tk.menu.pop_up_frame_attr);
  ui::set_footer(tk, footer_offset, " <SPACE> Aceptar ", footer_attr);

  const ui::key_set exit_keys = tk.menu.form_exit_keys, ext_exit_keys = tk.menu.form_ext_exit_keys;
  tk.menu.form_exit_keys.reset();
  tk.menu.form_exit_keys.set(space_key);
  tk.menu.form_ext_exit_keys.reset();
  ui::run_form(tk, column, row, text, 1, normal_attr, tk.colours[2]);
  tk.menu.form_exit_keys = exit_keys;
  tk.menu.form_ext_exit_keys = ext_exit_keys;
  // Space being the only exit key set, true means accepted.
  return tk.menu.form_key_exit;
}

}  // namespace graphics
