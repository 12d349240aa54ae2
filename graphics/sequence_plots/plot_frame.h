// The frame of a sequence plot: one or two panels, each with its sample axis (ticks, dotted
// grid, sample numbers) along the bottom and its value axis (20 divisions anchored at zero)
// along the left edge. The curve drawing reads the panel's geometry and scale afterwards.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "graphics/graphics_mode.h"

namespace graphics {

// Dotted grid lines: vertical ones at the labelled samples, horizontal ones at the values.
inline constexpr std::uint16_t sample_grid_pattern = 0xAA00;
inline constexpr std::uint16_t value_grid_pattern = 0xA00A;

struct plot_panel {
  std::uint16_t x_left = 0;
  std::uint16_t x_right = 0;
  std::uint16_t y_top = 0;
  std::uint16_t y_bottom = 0;
  int y_zero = 0;            // pixel row of the value 0; may lie outside the frame
  long double x_scale = 0;   // pixels per sample step
  long double y_step = 0;    // pixels per one twentieth of the panel height
  std::uint8_t grid_colour = 1;
  std::uint8_t axis_colour = 2;
};

// The value range of a panel; plot_max > plot_min is expected, equal values become 1 and -1.
struct plot_range {
  long double plot_max = 0;
  long double plot_min = 0;
};

// What the caller adds to the frame. Unset members do nothing, except stop, which by default
// looks for an Esc waiting on the machine's keyboard without reading it.
struct frame_hooks {
  // Before anything is drawn: colours and palette for a one- or two-panel plot.
  std::function<void(plot_panel& panel, int panels)> prepare_colours;
  // At the end of a one-panel frame: shows what was drawn.
  std::function<void()> reveal;
  // Asked between ticks; true cuts the tick loops short.
  std::function<bool()> stop;
};

// Geometry: the frame rectangle of panel `which` (1 upper, 2 lower) of `panels` (1 or 2) on a
// screen of width x height pixels; the scales stay 0.
plot_panel panel_rectangle(int width, int height, int panels, int which);
// x_scale and y_step of the rectangle for samples n_first..n_last (n_last > n_first), as
// 6-byte reals.
void set_panel_scales(plot_panel& panel, std::int32_t n_first, std::int32_t n_last);

// Sample axis steps for a range of `samples` steps (n_last - n_first): a major tick with grid
// line and label every `major`, a short tick every `minor` between them.
struct sample_steps {
  std::int32_t major;
  std::int32_t minor;
};
sample_steps sample_tick_steps(std::int32_t samples, long double x_scale);
// Pixel column of the k-th sample step.
int sample_column(const plot_panel& panel, std::int32_t k);

// An empty range becomes -1..1.
void widen_empty_range(plot_range& range);
// Row of the value 0 for the (widened) range.
int zero_row(const plot_panel& panel, const plot_range& range);
// The value label: a blank and the value in `width` characters, fixed form strictly between
// 0.00001 and 10 000 000 of `magnitude`, exponent form otherwise.
std::string value_label(long double value, long double magnitude, int width);

// The parts of the frame, for callers that draw them alone; draw_panel_frame does all.
// Both stop at the first true of `stop`.
void draw_sample_axis(Kernel& kernel, const plot_panel& panel, std::int32_t n_first, std::int32_t n_last,
                      const std::function<bool()>& stop);
void draw_value_axis(Kernel& kernel, const plot_panel& panel, const plot_range& range, int panels,
                     const std::function<bool()>& stop);
void draw_frame_box(Kernel& kernel, const plot_panel& panel);

// Draws panel `which` of `panels` for samples n_first..n_last and fills `panel`: opens
// graphics on graphics_card first when it is not open, widens an empty range in place.
void draw_panel_frame(Kernel& kernel, int graphics_card, plot_panel& panel, plot_range& range,
                      std::int32_t n_first, std::int32_t n_last, int panels, int which,
                      const frame_hooks& hooks = {});

}  // namespace graphics
