#include "graphics/hard_copy/hard_copy.h"

#include "graphics/graphics_mode.h"
#include "graphics/kernel/plot_message.h"
#include "graphics/kernel/video_cards.h"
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

void make_hard_copy(ui::Toolkit& tk, const hard_copy_target& target) {
  graphics_state& state = target.state;
  if (!state.graphics_active || !tk.machine.graphics_shown() || !valid_card(state.open_card)) return;
  Kernel kernel(tk.machine, state);
  const bool has_message = target.mode == plot_mode::systems;
  if (has_message) clear_plot_message(kernel);
  if (target.grabs.enabled) {
    grab_screen(tk, plot_extent(state.open_card), target.grabs);
  } else {
    print_screen(tk, target.settings, state.open_card);
  }
  if (has_message) redraw_plot_message(kernel);
}

std::uint8_t wait_key_with_hard_copy(ui::Toolkit& tk, const hard_copy_target& target) {
  platform::Machine& machine = tk.machine;
  platform::Keyboard& keyboard = machine.keyboard;
  keyboard.take_print_screen_request();
  for (;;) {
    // Looking for a key polls the front-end, which may raise a request of its own: each one
    // is served before the next look, so two presses make two copies.
    const bool key_waiting = keyboard.key_pressed();
    if (keyboard.take_print_screen_request()) {
      make_hard_copy(tk, target);
      continue;
    }
    if (key_waiting || machine.frontend() == nullptr) break;
    // Returns on a key and on a Print Screen alike.
    machine.frontend()->wait_for_key(keyboard);
  }
  return ui::read_key(tk);
}

}  // namespace graphics
