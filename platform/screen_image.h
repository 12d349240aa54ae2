// What a front-end displays, as an RGB picture: the text screen drawn with the 8 x 16 font,
// or the graphics screen pixel for pixel.
#pragma once

#include <cstdint>

#include "common/framebuffer.h"
#include "platform/machine.h"
#include "platform/rgb_image.h"
#include "platform/text_screen.h"

namespace platform {

inline constexpr int text_cell_width = 8;
inline constexpr int text_cell_height = 16;

// 0xRRGGBB of PC colour 0..15 (only the low four bits count): the usual RGB of the 16 PC
// colours (the EGA power-on palette, 6 brown), the colours the terminal front-end maps to.
std::uint32_t pc_colour_rgb(std::uint8_t colour);

// How one cell's attribute is drawn. Colour: bits 0..3 foreground, 4..6 background; blink
// (bit 7) in its visible phase. Monochrome (video mode 7): grey or, bright, white on black,
// reverse, underlined or invisible as the monochrome adapter shows them.
struct cell_colours {
  std::uint32_t ink = 0;
  std::uint32_t paper = 0;
  bool underline = false;
};
cell_colours colours_of_cell(std::uint8_t attribute, bool monochrome);

// 640 x 400, every cell by colours_of_cell; the cursor is not drawn.
rgb_image text_screen_image(const TextScreen& screen);

// width x height, each pixel in the colour its palette entry shows now.
rgb_image framebuffer_image(const common::Framebuffer& framebuffer);

// The framebuffer while a graphics mode is shown, the text screen otherwise.
rgb_image displayed_image(const Machine& machine);

}  // namespace platform
