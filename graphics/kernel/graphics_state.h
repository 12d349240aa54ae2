// The drawing kernel's program-wide state: what is open, the clip rectangle, the current
// position and how lines are drawn.
#pragma once

#include <cstdint>
#include <string>

namespace graphics {

// Values of write_mode (those of the EGA/VGA function-select register).
inline constexpr std::uint8_t write_replace = 0;
inline constexpr std::uint8_t write_and = 8;
inline constexpr std::uint8_t write_or = 16;
inline constexpr std::uint8_t write_xor = 24;

inline constexpr std::uint16_t solid_line = 0xFFFF;

struct clip_rectangle {
  std::uint16_t left = 0;
  std::uint16_t top = 0;
  std::uint16_t right = 0;  // inclusive
  std::uint16_t bottom = 0;  // inclusive
};

struct graphics_state {
  bool graphics_active = false;
  int open_card = 0;  // the card open_graphics switched to
  std::uint16_t screen_width = 0;
  std::uint16_t screen_height = 0;
  std::uint8_t max_colour = 0;
  clip_rectangle clip;
  clip_rectangle saved_clip;  // what restore_clip puts back
  std::int16_t current_x = 0;
  std::int16_t current_y = 0;
  // Rotates left by one bit for every pixel a line draws, so a polyline keeps its phase.
  std::uint16_t line_pattern = solid_line;
  std::uint8_t write_mode = write_replace;
  std::uint8_t gap_colour = 0;  // where the pattern bit is 0
  std::uint8_t drawing_colour = 15;  // the colour of text and of the library's own drawing
  std::uint8_t text_video_mode = 3;  // the BIOS mode to go back to on close_graphics
  // The plot message and its distance from the right edge of the screen.
  std::string plot_message;
  int plot_message_distance = 0;
};

}  // namespace graphics
