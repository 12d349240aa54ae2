#include "signals/generation/kaiser_warning.h"

#include <string>

#include "common/cp437.h"
#include "ui/screen_text.h"
#include "ui/windows.h"

namespace signals {

using common::operator""_cp;

bool confirm_kaiser_beta(ui::Toolkit& tk) {
  constexpr int column = 10, row = 20;
  constexpr std::uint8_t text_attr = 7, title_attr = 15;
  constexpr int frame_entry = 7;  // the frame of the message windows
  const std::string text = "ß fuera de los límites recomendados. ¿Seguir (s/N)?"_cp;
  // One blank on each side of the text inside the frame.
  const int last_column = column + static_cast<int>(text.size()) + 3;
  tk.next_window_framed = true;
  ui::open_window(tk, column, row, last_column, row + 2);
  ui::draw_single_frame(tk, tk.colours[frame_entry]);
  ui::set_title(tk, 3, " Aviso ", title_attr);
  ui::write_at_attr(tk, 2, 1, text, text_attr);
  ui::beep(tk);
  const std::uint8_t key = ui::read_key(tk);
  const bool extended = tk.extended_key;
  ui::close_window(tk);
  return !extended && (key == 's' || key == 'S');
}

}  // namespace signals
