// Switching into and out of the graphics screen of a card.
#include <cstdio>

#include "graphics/drawing_kernel.h"
#include "graphics/video_cards.h"

namespace graphics {

namespace {

// One bit per pixel: ink shows white on whatever colour it is given.
constexpr platform::Framebuffer::Palette monochrome_palette = {0,  63, 63, 63, 63, 63, 63, 63,
                                                               63, 63, 63, 63, 63, 63, 63, 63};

[[noreturn]] void refuse_mode(platform::Machine& machine) {
  // The error goes to the user's terminal, so the front-end gives it back first.
  if (machine.frontend() != nullptr) machine.frontend()->shutdown();
  std::fputs(" *** ERROR : Graphics hardware not detected ***\n", stdout);
  machine.end_program(0);
}

}  // namespace

void Kernel::open_graphics(int graphics_card) {
  if (!valid_card(graphics_card)) refuse_mode(machine_);
  const video_card& card = card_info(graphics_card);
  platform::TextScreen& screen = machine_.screen;
  if (screen.is_text_mode()) state_.text_video_mode = screen.video_mode;
  screen.video_mode = card.video_mode;

  platform::Framebuffer& fb = machine_.framebuffer;
  fb.resize(card.width, card.library_height);
  fb.set_palette(card.monochrome ? monochrome_palette : platform::Framebuffer::default_palette);

  state_.open_card = graphics_card;
  state_.screen_width = static_cast<std::uint16_t>(card.width);
  state_.screen_height = static_cast<std::uint16_t>(card.plot_height);
  state_.max_colour = card.monochrome ? 1 : 15;
  state_.clip = {0, 0, static_cast<std::uint16_t>(card.width - 1),
                 static_cast<std::uint16_t>(card.plot_height - 1)};
  state_.saved_clip = state_.clip;
  state_.current_x = 0;
  state_.current_y = 0;
  state_.line_pattern = solid_line;
  state_.write_mode = write_replace;
  state_.gap_colour = 0;
  state_.drawing_colour = card.monochrome ? 1 : 15;
  state_.graphics_active = true;
}

void Kernel::close_graphics() {
  if (!state_.graphics_active) return;
  machine_.screen.video_mode = state_.text_video_mode;
  state_.graphics_active = false;
}

void Kernel::set_palette(int index, std::uint8_t ega_value) {
  machine_.framebuffer.set_palette_entry(index, ega_value);
}

}  // namespace graphics
