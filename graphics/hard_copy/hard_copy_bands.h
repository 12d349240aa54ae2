// The graphics screen as Epson ESC/P bit-image bands, for 8- and 24-pin printers. Pure: the
// bytes depend only on the pixels, the screen size and the band layout, so every byte can be
// checked without a printer.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "common/framebuffer.h"

namespace graphics {

// Colour 0 is the paper; colours 10 to 13 are the gaps of the dashed curves, which look solid
// on the screen (same palette value as their curve) and must come out dashed on paper.
constexpr bool prints_ink(std::uint8_t colour) { return colour != 0 && (colour < 10 || colour > 13); }

struct band_layout {
  int pins = 8;                    // 8 or 24
  int row_repeat = 1;              // consecutive pins that show the same screen row
  std::string_view header;         // 12 bytes: paper feed, horizontal position, bit image
  std::string_view second_header;  // only for two passes a band (8 pins on the 800 x 600 card)
  bool two_passes() const { return !second_header.empty(); }
};

// The layout for a printer and a card. Pre: printer_pins is 8 or 24 and valid_card(graphics_card).
band_layout band_layout_for(int printer_pins, int graphics_card);

struct screen_extent {
  int width = 0;
  int height = 0;
};

// Hands each pass of each band (its header, then one column after the other) to send, top of
// the screen first; pins below the screen print blank. Stops when send returns false, and
// then returns false. The closing line end is the caller's.
bool encode_bands(const common::Framebuffer& screen, screen_extent extent, const band_layout& layout,
                  const std::function<bool(std::string_view)>& send);

// Everything encode_bands sends, in one string.
std::string band_bytes(const common::Framebuffer& screen, screen_extent extent, const band_layout& layout);

}  // namespace graphics
