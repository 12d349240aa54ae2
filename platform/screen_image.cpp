/*
 * Turns the machine's current display into an RGB picture. displayed_image picks the source by
 * graphics_shown: the framebuffer is copied pixel by pixel, while the text screen is drawn cell by
 * cell from its characters and attributes. colours_of_cell settles a cell's ink, paper and
 * underline once, before its 8 x 16 dots are filled in.
 */
#include "platform/screen_image.h"

#include "fonts/bitmap_font.h"
#include "platform/terminal_cell_style.h"

namespace platform {

std::uint32_t pc_colour_rgb(std::uint8_t colour) {
  return common::Framebuffer::ega_to_rgb(common::Framebuffer::default_palette[colour & 0x0F]);
}

namespace {

constexpr std::uint32_t black = 0x000000, grey = 0xAAAAAA, white = 0xFFFFFF;
// The scan line of the underline in a 16-line cell.
constexpr int underline_line = text_cell_height - 1;

}  // namespace

cell_colours colours_of_cell(std::uint8_t attribute, bool monochrome) {
  // Attribute 0x1E gives ink 14 on paper 1; 0x9E gives the same, because the 0x07 mask drops bit
  // 7.
  if (!monochrome) return {pc_colour_rgb(attribute & 0x0F), pc_colour_rgb((attribute >> 4) & 0x07), false};
  // The terminal's rule of the monochrome attributes, so both front-ends agree.
  const cell_style style = style_for_attribute(attribute, colour_depth::none, true);
  if (style.invisible) return {black, black, false};
  // Bold has no effect under reverse, so 0x78 looks the same as 0x70: black on grey.
  if (style.reverse) return {black, grey, false};
  return {style.bold ? white : grey, black, style.underline};
}

rgb_image text_screen_image(const TextScreen& screen) {
  rgb_image image(TextScreen::columns * text_cell_width, TextScreen::rows * text_cell_height);
  const bool monochrome = screen.video_mode == 7;
  for (int row = 0; row < TextScreen::rows; ++row) {
    for (int column = 0; column < TextScreen::columns; ++column) {
      const cell_colours colours = colours_of_cell(screen.attr_at(column, row), monochrome);
      const std::uint8_t* glyph = fonts::glyph_8x16(screen.char_at(column, row));
      for (int line = 0; line < text_cell_height; ++line) {
        const int y = row * text_cell_height + line;
        const bool underlined = colours.underline && line == underline_line;
        for (int dot = 0; dot < text_cell_width; ++dot) {
          const bool lit = underlined || (glyph[line] & (0x80 >> dot)) != 0;
          image.set(column * text_cell_width + dot, y, lit ? colours.ink : colours.paper);
        }
      }
    }
  }
  return image;
}

rgb_image framebuffer_image(const common::Framebuffer& framebuffer) {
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
