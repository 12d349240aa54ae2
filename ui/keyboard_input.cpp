#include "ui/screen_text.h"

namespace ui {

// Only character 0 announces a scan code. Control characters (Tab, Backspace, Ctrl+A..I)
// are keys of their own and never merge with a key typed ahead of them.
std::uint8_t read_key(Toolkit& tk) {
  platform::Keyboard& keyboard = tk.machine.keyboard;
  const std::uint8_t ch = keyboard.read_char();
  tk.extended_key = ch == 0;
  return tk.extended_key ? keyboard.read_char() : ch;
}

platform::key_word peek_key(Toolkit& tk) { return tk.machine.keyboard.bios_peek(); }

bool escape_pressed(Toolkit& tk) {
  constexpr std::uint8_t escape = 27;
  if (platform::key_char(peek_key(tk)) != escape) return false;
  read_key(tk);
  return true;
}

}  // namespace ui
