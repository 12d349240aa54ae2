// The one-line message a plot shows near the top-right corner (the cursor read-out of the
// system plots). It is remembered so that it can be drawn again after a hard copy, which
// leaves it off the paper.
#pragma once

#include <string_view>

#include "graphics/kernel/drawing_kernel.h"

namespace graphics {

// The band of the screen the message lives in, cleared before a hard copy of a system plot:
// from (screen_width - 240, 0) to (screen_width - 40, 15).
inline constexpr int plot_message_clear_left = 240;
inline constexpr int plot_message_clear_right = 40;
inline constexpr int plot_message_clear_bottom = 15;
inline constexpr int plot_message_row = 5;

// Remembers the message and draws it at (screen_width - distance, 5) in the drawing colour.
void show_plot_message(Canvas& kernel, int distance, std::string_view text);
// Draws the remembered message again; nothing when none was shown.
void redraw_plot_message(Canvas& kernel);
// Blanks the message's band.
void clear_plot_message(Canvas& kernel);

}  // namespace graphics
