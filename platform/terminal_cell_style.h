// How a PC attribute byte looks on a terminal: colours in the terminal's own numbering
// (ncurses COLOR_* order: black, red, green, yellow, blue, magenta, cyan, white) and the
// renditions that stand in for what the terminal lacks.
//
// Colour attribute: bits 0..3 foreground (PC order: 0 black, 1 blue, 2 green, 3 cyan, 4 red,
// 5 magenta, 6 brown, 7 light grey, 8..15 their bright forms), bits 4..6 background 0..7.
// Bit 7 (blink) is ignored: the cell is drawn as in the blink's visible phase.
#pragma once

#include <cstdint>

namespace platform {

enum class colour_depth : std::uint8_t {
  none,     // no colours: renditions only
  eight,    // bright foregrounds drawn bold
  sixteen,  // colours 8..15 are the bright ones
};

struct cell_style {
  bool coloured = false;  // false: the terminal's default colours, renditions only
  std::uint8_t foreground = 7;
  std::uint8_t background = 0;
  bool bold = false;
  bool underline = false;
  bool reverse = false;
  bool invisible = false;  // drawn as a blank
  friend bool operator==(const cell_style&, const cell_style&) = default;
};

// The terminal colour of PC colour 0..7.
std::uint8_t terminal_colour(std::uint8_t pc_colour);

// monochrome: the screen is in video mode 7, whose attributes mean renditions (MDA):
// 0x70 reverse, foreground 1 underlined, bit 3 bright, 0x00 and 0x08 invisible.
// Without colours a colour attribute keeps its brightness (bold) and a light grey
// background (the selection bars) becomes reverse.
cell_style style_for_attribute(std::uint8_t attribute, colour_depth depth, bool monochrome);

}  // namespace platform
