// The cursor that reads values off a finished system plot: a vertical line walking over a
// frequency plot with the abscissa and ordinate of the curve at its column, or a radius vector
// in the pole-zero diagram with its magnitude and angle. Both are drawn in XOR, so drawing
// one twice leaves the plot as it was; the read-outs sit in the strip above the plot.
#pragma once

#include <string_view>

#include "graphics/graphics_mode.h"
#include "graphics/system_plots/system_plot_context.h"

namespace graphics {

// "Pulsar <C> para cursor" at 230 from the right edge and one key (Print Screen served);
// true when it was C or c. The pole-zero diagram first throws waiting keys away.
bool offer_cursor(system_plot_context& ctx, Kernel& kernel, bool discard_waiting_keys = false);

// Left/Right move 10 columns, Ctrl+Left/Ctrl+Right one, wrapping over 1 .. screen_width - 101;
// O or o hides cursor and read-outs until a key; Esc ends. Reads ctx.plots.cursor_table at
// cursor_pos (column offset + 50 + cursor_pos). The unit follows the ordinate ("dB", "",
// "rad", "muestras").
void frequency_cursor(system_plot_context& ctx, Kernel& kernel, int offset, std::string_view ordinate_unit);

// The pole-zero diagram as the cursor needs it: the semi-axis R, pixels per unit on each
// axis and the origin's pixel.
struct pole_zero_geometry {
  long double semi_axis = 1;
  long double x_scale = 1;
  long double y_scale = 1;
  int origin_x = 0;
  int origin_y = 0;
};

// What the pole-zero cursor points at: cursor_angle is kept in -179 .. 180 degrees, screen
// rows growing downwards, so the angle shown is its negation.
struct pole_zero_cursor_position {
  long double magnitude = 1;
  int angle = 0;
};

// Up turns the shown angle one degree up, Down one down; Right/Left lengthen and shorten the
// vector by 5 pixels' worth, with Ctrl by one (never beyond R, never below 0); O or o hides
// the read-outs until a key; Esc ends. Returns where the cursor was left.
pole_zero_cursor_position pole_zero_cursor(system_plot_context& ctx, Kernel& kernel,
                                           const pole_zero_geometry& geometry);

// One degree more or less, kept in -179 .. 180.
int turned_angle(int angle, int degrees);

}  // namespace graphics
