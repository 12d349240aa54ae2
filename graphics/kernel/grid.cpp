/*
 * Draws frame lines by swapping the shared line pattern around one draw_line; solid lines take the
 * same path. The current position still moves to the line's end.
 */
#include "graphics/kernel/frame_lines.h"

namespace graphics {

void draw_grid_line(Canvas& kernel, int x1, int y1, int x2, int y2, std::uint8_t colour, std::uint16_t pattern) {
  graphics_state& state = kernel.state();
  const std::uint16_t kept = state.line_pattern;
  state.line_pattern = pattern;
  kernel.draw_line(x1, y1, x2, y2, colour);
  state.line_pattern = kept;
}

void draw_solid_line(Canvas& kernel, int x1, int y1, int x2, int y2, std::uint8_t colour) {
  draw_grid_line(kernel, x1, y1, x2, y2, colour, solid_line);
}

}  // namespace graphics
