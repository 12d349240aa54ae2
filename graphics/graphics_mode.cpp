// Switching into and out of the graphics screen of a card.
#include "graphics/graphics_mode.h"

#include <cstdio>

#include "graphics/kernel/drawing_kernel.h"
#include "graphics/kernel/video_cards.h"

namespace graphics {

namespace {

// One bit per pixel: ink shows white on whatever colour it is given.
constexpr common::Framebuffer::Palette monochrome_palette = {0,  63, 63, 63, 63, 63, 63, 63,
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
  if (screen.is_text_mode()) state().text_video_mode = screen.video_mode;
  screen.video_mode = card.video_mode;

  common::Framebuffer& fb = framebuffer();
  fb.resize(card.width, card.library_height);
  fb.set_palette(card.monochrome ? monochrome_palette : common::Framebuffer::default_palette);

  state().open_card = graphics_card;
  state().screen_width = static_cast<std::uint16_t>(card.width);
  state().screen_height = static_cast<std::uint16_t>(card.plot_height);
  state().max_colour = card.monochrome ? 1 : 15;
  state().clip = {0, 0, static_cast<std::uint16_t>(card.width - 1),
                 static_cast<std::uint16_t>(card.plot_height - 1)};
  state().saved_clip = state().clip;
  state().current_x = 0;
  state().current_y = 0;
  state().line_pattern = solid_line;
  state().write_mode = write_replace;
  state().gap_colour = 0;
  state().drawing_colour = card.monochrome ? 1 : 15;
  state().graphics_active = true;
}

void Kernel::close_graphics() {
  if (!state().graphics_active) return;
  machine_.screen.video_mode = state().text_video_mode;
  state().graphics_active = false;
}

}  // namespace graphics
