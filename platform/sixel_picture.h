// The graphics screen as a sixel image, for a terminal that draws them (it says so in its
// device attributes). Colours are the framebuffer's own palette, exact: the pixels go to
// libsixel as indices into it, nothing is quantised or dithered.
//
// The picture is scaled to the room it is given: up by the largest whole factor that fits,
// or, when even 1:1 does not fit, down keeping its aspect. Scaling down inks a pixel when
// any pixel it covers has a colour other than 0 (the background), so one-pixel plot lines
// survive.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/framebuffer.h"

namespace platform {

struct pixel_size {
  int width = 0;
  int height = 0;
  friend bool operator==(const pixel_size&, const pixel_size&) = default;
};

// Colour indices of the picture at the size it is shown.
struct scaled_picture {
  pixel_size size;
  std::vector<std::uint8_t> indices;  // row-major, size.width * size.height
};

struct sixel_picture {
  pixel_size size;   // as shown
  std::string data;  // DCS ... ST; empty when there is nothing to show or encoding failed
};

// What the framebuffer becomes in room: integer up-scaling, or the ink-preserving reduction.
// Empty when the framebuffer or the room is empty. No side grows past 8192 pixels, whatever
// the room.
scaled_picture scale_to_room(const common::Framebuffer& framebuffer, pixel_size room);

// The framebuffer, scaled to room, as a sixel image (7-bit controls). An image shorter than
// six rows is filled up to six with the background; a room shorter than that gets none.
sixel_picture encode_sixel(const common::Framebuffer& framebuffer, pixel_size room);

// The room for a picture on a terminal of columns x rows cells whose text area measures
// terminal_pixels (TIOCGWINSZ's ws_xpixel x ws_ypixel; a zero side: the terminal does not
// tell, and cells are taken as 8 x 16 pixels, the PC's text cell). The bottom row stays
// empty: a terminal puts its cursor on the line under an image, and an image that ended on
// the bottom row would scroll the whole screen up.
pixel_size sixel_room(pixel_size terminal_pixels, int columns, int rows);

}  // namespace platform
