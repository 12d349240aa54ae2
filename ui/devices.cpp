/*
 * Sounds a fixed tone and tells colour from monochrome by the video mode.
 */
#include "ui/screen_text.h"

namespace ui {

void beep(Toolkit& tk) { tk.machine.tone(60, 100); }

bool is_colour_card(const Toolkit& tk) {
  constexpr std::uint8_t monochrome_text_mode = 7;
  return tk.machine.screen.video_mode != monochrome_text_mode;
}

}  // namespace ui
