/*
 * Translates a PC attribute byte into terminal colours and renditions. style_for_attribute tests
 * monochrome first, so those attributes never get colours, whatever the depth. A depth of none
 * also yields renditions alone; the other depths set coloured.
 */
#include "platform/terminal_cell_style.h"

#include <array>

namespace platform {
namespace {

constexpr std::uint8_t bright_bit = 0x08;
constexpr std::uint8_t light_grey = 7;

std::uint8_t foreground_of(std::uint8_t attribute) { return attribute & 0x07; }
std::uint8_t background_of(std::uint8_t attribute) { return (attribute >> 4) & 0x07; }
bool is_bright(std::uint8_t attribute) { return (attribute & bright_bit) != 0; }

cell_style monochrome_style(std::uint8_t attribute) {
  cell_style style;
  const std::uint8_t fg = foreground_of(attribute), bg = background_of(attribute);
  style.bold = is_bright(attribute);
  if (bg == light_grey && fg == 0) {
    style.reverse = true;
  } else if (fg == 0 && bg == 0) {
    style.invisible = true;
    // Both 0x00 and 0x08 show nothing; clearing bold makes their styles equal.
    style.bold = false;
  } else {
    style.underline = fg == 1;
  }
  return style;
}

cell_style colourless_style(std::uint8_t attribute) {
  cell_style style;
  const std::uint8_t fg = foreground_of(attribute), bg = background_of(attribute);
  style.bold = is_bright(attribute);
  style.reverse = bg == light_grey;
  // 0x11 is blue on blue and is hidden, but 0x19 has a brighter foreground and stays visible as
  // bold.
  style.invisible = fg == bg && !style.bold;
  return style;
}

}  // namespace

std::uint8_t terminal_colour(std::uint8_t pc_colour) {
  // The two numberings swap the red and blue bits: PC 6 (110) becomes 3 (011).
  static constexpr std::array<std::uint8_t, 8> by_pc_colour{0, 4, 2, 6, 1, 5, 3, 7};
  return by_pc_colour[pc_colour & 0x07];
}

cell_style style_for_attribute(std::uint8_t attribute, colour_depth depth, bool monochrome) {
  if (monochrome) return monochrome_style(attribute);
  if (depth == colour_depth::none) return colourless_style(attribute);
  cell_style style;
  style.coloured = true;
  style.background = terminal_colour(background_of(attribute));
  style.foreground = terminal_colour(foreground_of(attribute));
  if (is_bright(attribute)) {
    // For 0x0E, foreground 6 has become 3: sixteen colours give 11, eight give 3 with bold.
    if (depth == colour_depth::sixteen)
      style.foreground = static_cast<std::uint8_t>(style.foreground + 8);
    else
      style.bold = true;
  }
  return style;
}

}  // namespace platform
