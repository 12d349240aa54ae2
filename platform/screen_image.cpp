#include "platform/screen_image.h"

#include "fonts/bitmap_font.h"

namespace platform {

std::uint32_t pc_colour_rgb(std::uint8_t colour) {
  return Framebuffer::ega_to_rgb(Framebuffer::default_palette[colour & 0x0F]);
}

rgb_image text_screen_image(const TextScreen& screen) {
  rgb_image image(TextScreen::columns * text_cell_width, TextScreen::rows * text_cell_height);
  for (int row = 0; row < TextScreen::rows; ++row) {
    for (int column = 0; column < TextScreen::columns; ++column) {
      const std::uint8_t attribute = screen.attr_at(column, row);
      const std::uint32_t ink = pc_colour_rgb(attribute & 0x0F);
      const std::uint32_t paper = pc_colour_rgb((attribute >> 4) & 0x07);
      const std::uint8_t* glyph = fonts::glyph_8x16(screen.char_at(column, row));
      for (int line = 0; line < text_cell_height; ++line) {
        const int y = row * text_cell_height + line;
        for (int dot = 0; dot < text_cell_width; ++dot) {
          const bool lit = (glyph[line] & (0x80 >> dot)) != 0;
          image.set(column * text_cell_width + dot, y, lit ? ink : paper);
        }
      }
    }
  }
  return image;
}

rgb_image framebuffer_image(const Framebuffer& framebuffer) {
  rgb_image image(framebuffer.width(), framebuffer.height());
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) image.set(x, y, framebuffer.rgb_at(x, y));
  return image;
}

rgb_image displayed_image(const Machine& machine) {
  return machine.graphics_shown() ? framebuffer_image(machine.framebuffer)
                                  : text_screen_image(machine.screen);
}

}  // namespace platform
