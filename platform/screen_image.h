// What a front-end displays, as an RGB picture: the text screen drawn with the 8 x 16 font,
// or the graphics screen pixel for pixel.
#pragma once

#include <cstdint>

#include "platform/framebuffer.h"
#include "platform/machine.h"
#include "platform/rgb_image.h"
#include "platform/text_screen.h"

namespace platform {

inline constexpr int text_cell_width = 8;
inline constexpr int text_cell_height = 16;

// 0xRRGGBB of PC colour 0..15 (only the low four bits count): the usual RGB of the 16 PC
// colours (the EGA power-on palette, 6 brown), the colours the terminal front-end maps to.
std::uint32_t pc_colour_rgb(std::uint8_t colour);

// 640 x 400: attribute bits 0..3 foreground, 4..6 background; blink (bit 7) is drawn in its
// visible phase and the cursor is not drawn. Monochrome attributes are drawn by the same rule.
rgb_image text_screen_image(const TextScreen& screen);

// width x height, each pixel in the colour its palette entry shows now.
rgb_image framebuffer_image(const Framebuffer& framebuffer);

// The framebuffer while a graphics mode is shown, the text screen otherwise.
rgb_image displayed_image(const Machine& machine);

}  // namespace platform
