/*
 * Draws the fixed surroundings of a plot and supplies the arithmetic that curves need to line up
 * with them. Grid lines, ticks and scale labels share the same whole-pixel steps, so a label
 * stands on the row of its grid line. Drawing starts with the clip rectangle opened to the full
 * screen, because labels lie outside the frame, and ends with it narrowed to the inside, so a
 * curve has to be drawn after the frame. The axis structure maps columns to angular frequencies
 * and back, counting from the frame's left edge without the offset.
 */
#include "graphics/system_plots/frequency_frame.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "graphics/kernel/frame_lines.h"
#include "graphics/kernel/graphics_text.h"
#include "graphics/system_plots/system_plot_text.h"

namespace graphics {
namespace {

constexpr int divisions = 10;
constexpr int expanded_labels = 8;
constexpr int long_tick = 4, short_tick = 2;
constexpr int left_label_x = 5;
constexpr int right_label_from_edge = 40;
constexpr int label_raise = 4;
constexpr int label_gap = 2;
constexpr int frequency_label_x = 25;
constexpr int frequency_label_from_bottom = 10;
constexpr int letter_f_from_right = 10;
// A share of the scale's range, not an absolute size, so small scales keep their small but real
// values.
constexpr long double zero_share = 1e-12L;

std::string label_text(long double value, label_format format) {
  return format == label_format::fixed ? scale_label(value) : exponent_form(value, 1);
}

struct label_place {
  int x, y;
};

// A right label never runs past the screen's edge nor across the frame line. Where the room
// right of the frame (the diagram's, shifted right) is too narrow, it stands just inside the
// frame and above its row, clear of the grid line and the real axis drawn along that row.
label_place right_label_place(const graphics_state& state, int offset, int edge, int row, const std::string& text) {
  const int w = state.screen_width, width = text_width(state, text);
  const int x = std::min(offset + w - right_label_from_edge, w - 1 - width);
  // With a 640 pixel screen and no offset the edge is 590. Text 40 pixels wide gets x = min(600,
  // 599) = 599 and stays outside; text 48 wide gets 591, not beyond 592, and moves inside.
  if (x > edge + label_gap) return {x, row - label_raise};
  return {edge - label_gap - width, row - label_gap - text_height(state)};
}

void draw_scale(Kernel& kernel, const frequency_frame& frame, const value_scale& scale, bool left,
                const system_plot_colours& colours) {
  const graphics_state& state = kernel.state();
  const int w = state.screen_width, h = state.screen_height, d = grid_row_step(state);
  const int edge = left ? frame.offset + frame_left : frame.offset + w - frame_side;
  const bool expanded = scale.labels == scale_labels::expanded;
  const int count = expanded ? expanded_labels : divisions + 1;
  for (int i = 0; i < count; ++i) {
    // Multiplying before halving keeps the rounding error below one row: with d = 31, the third
    // half step is 93 / 2 = 46 rows up, not 3 * 15 = 45.
    const int row = h - frame_margin - (expanded ? i * d / 2 : i * d);
    const int tick = expanded && i % 2 != 0 ? short_tick : long_tick;
    if (left) draw_solid_line(kernel, edge - tick, row, edge - 1, row, colours.axis);
    else draw_solid_line(kernel, edge + 1, row, edge + tick, row, colours.axis);
    // An expanded scale counts twenty half divisions to the top though only eight are labelled:
    // from 0 to 5, the last label, i = 7, reads 1.75.
    const long double value = tick_value(scale.base, scale.top, i, expanded ? 2 * divisions : divisions);
    const std::string text = label_text(value, scale.format);
    const label_place place =
        left ? label_place{left_label_x, row - label_raise} : right_label_place(state, frame.offset, edge, row, text);
    draw_text(kernel, place.x, place.y, text);
  }
}

}  // namespace

long double tick_value(long double from, long double to, int i, int count) {
  const long double range = to - from;
  const long double value = from + range * i / count;
  // From -pi to pi the middle tick may come out as a tiny remainder, which could print as a
  // nonzero exponent form. An empty range gives a threshold of 0, and the value passes unchanged.
  return std::fabs(value) < std::fabs(range) * zero_share ? 0 : value;
}

int grid_column_step(const graphics_state& state) { return (state.screen_width - 2 * frame_side) / divisions; }
// The division drops the remainder: a height of 348 gives 308 / 10 = 30, so the tenth grid line is
// 300 rows above the bottom edge and 8 below the frame's top.
int grid_row_step(const graphics_state& state) { return (state.screen_height - frame_top - frame_margin) / divisions; }

void draw_frequency_frame(Kernel& kernel, const frequency_frame& frame, const system_plot_colours& colours) {
  graphics_state& state = kernel.state();
  const int w = state.screen_width, h = state.screen_height;
  const int g = grid_column_step(state), d = grid_row_step(state), a = frame.offset;
  const int bottom = h - frame_margin, left = a + frame_left, right = a + w - frame_side;
  kernel.set_clip(0, 0, w - 1, h - 1);

  if (frame.frequency_labels) {
    for (int i = 0; i <= divisions; ++i) {
      const long double f = tick_value(frame.limf0, frame.limf, i, divisions);
      draw_text(kernel, i * g + frequency_label_x + a, h - frequency_label_from_bottom, exponent_form(f, 1));
    }
    // The letter is placed from the screen's edge and does not move with the offset, unlike the
    // numbers beside it.
    draw_text(kernel, w - letter_f_from_right, h - frequency_label_from_bottom, "f");
  }
  if (frame.left || frame.right)
    for (int i = 0; i <= divisions; ++i)
      draw_grid_line(kernel, left, bottom - i * d, right, bottom - i * d, colours.grid, frequency_grid_pattern);
  if (frame.left) draw_scale(kernel, frame, *frame.left, true, colours);
  if (frame.right) draw_scale(kernel, frame, *frame.right, false, colours);

  for (int n = divisions; n >= 0; --n) {
    const int x = left + n * g;
    draw_grid_line(kernel, x, frame_top, x, bottom, colours.grid, frequency_grid_pattern);
    draw_solid_line(kernel, x, bottom, x, bottom + long_tick, colours.axis);
    draw_solid_line(kernel, x, frame_top - long_tick, x, frame_top, colours.axis);
  }
  // The frame is drawn last, in a solid pattern, over the dotted grid lines that run along its
  // edges. The previous pattern is put back so that the caller's setting survives.
  const std::uint16_t kept = state.line_pattern;
  state.line_pattern = solid_line;
  kernel.draw_rectangle(left, bottom, right, frame_top, colours.axis);
  state.line_pattern = kept;
  // The side lines are excluded but the top and bottom rows are included, so a curve can run along
  // the limits of its scale.
  kernel.set_clip(left + 1, frame_top, right - 1, bottom);
}

// Values outside w0 .. w1 give columns outside the frame; the caller adds frame_left and any
// offset.
int frequency_axis::column_of(long double w) const {
  return nearest_pixel((w - w0) * px_per_rad);
}

// Equal limits would divide by zero. For 0 .. 0.5 on 640 columns, w1 is pi and the factor 540 /
// pi, about 171.9, so k = 540 falls on w1.
frequency_axis frequency_axis_of(long double limf0, long double limf, int screen_width) {
  constexpr long double two_pi = 2 * std::numbers::pi_v<long double>;
  frequency_axis axis;
  axis.w0 = two_pi * limf0;
  axis.w1 = two_pi * limf;
  axis.px_per_rad = (screen_width - 2 * frame_side) / (axis.w1 - axis.w0);
  return axis;
}

}  // namespace graphics
