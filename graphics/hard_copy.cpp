#include "graphics/hard_copy.h"

#include "graphics/video_cards.h"
#include "platform/printer.h"
#include "ui/screen_text.h"

namespace graphics {

screen_extent plot_extent(int graphics_card) {
  const video_card& card = card_info(graphics_card);
  return {card.width, card.plot_height};
}

void print_screen(ui::Toolkit& tk, const graphics_settings& settings, int graphics_card) {
  platform::printer device;
  if (device.open() != platform::dos_ok) {
    ui::beep(tk);
    return;
  }
  const band_layout layout = band_layout_for(settings.printer_pins, graphics_card);
  const bool sent = encode_bands(tk.machine.framebuffer, plot_extent(graphics_card), layout,
                                 [&device](std::string_view pass) { return device.write(pass) == platform::dos_ok; });
  // A piped printer command that fails reports it only when it is waited for.
  if (!sent || device.write("\r\n") != platform::dos_ok || device.close() != platform::dos_ok) ui::beep(tk);
}

void make_hard_copy(ui::Toolkit& tk, const graphics_settings& settings, grab_files& grabs, int graphics_card) {
  if (!tk.machine.graphics_shown() || !valid_card(graphics_card)) return;
  if (grabs.enabled) {
    grab_screen(tk, plot_extent(graphics_card), grabs);
  } else {
    print_screen(tk, settings, graphics_card);
  }
}

std::uint8_t wait_key_with_hard_copy(ui::Toolkit& tk, const graphics_settings& settings, grab_files& grabs,
                                     int graphics_card) {
  platform::Machine& machine = tk.machine;
  platform::Keyboard& keyboard = machine.keyboard;
  keyboard.take_print_screen_request();
  for (;;) {
    // Looking for a key polls the front-end, which may raise a request of its own: each one
    // is served before the next look, so two presses make two copies.
    const bool key_waiting = keyboard.key_pressed();
    if (keyboard.take_print_screen_request()) {
      make_hard_copy(tk, settings, grabs, graphics_card);
      continue;
    }
    if (key_waiting || machine.frontend() == nullptr) break;
    // Returns on a key and on a Print Screen alike.
    machine.frontend()->wait_for_key(keyboard);
  }
  return ui::read_key(tk);
}

}  // namespace graphics
