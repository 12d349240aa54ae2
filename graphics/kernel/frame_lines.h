// The lines a plot frame is made of: solid ticks and edges, dotted grid lines. Each sets its
// own line pattern and leaves the caller's one as it was.
#pragma once

#include <cstdint>

#include "graphics/kernel/drawing_kernel.h"

namespace graphics {

void draw_solid_line(Canvas& kernel, int x1, int y1, int x2, int y2, std::uint8_t colour);
// The pattern starts afresh at (x1, y1), so every grid line shows the same dots.
void draw_grid_line(Canvas& kernel, int x1, int y1, int x2, int y2, std::uint8_t colour, std::uint16_t pattern);

}  // namespace graphics
