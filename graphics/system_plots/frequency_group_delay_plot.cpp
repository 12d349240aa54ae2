// Item 4: the group delay in samples against frequency, on a scale of its own.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "graphics/kernel/frame_lines.h"
#include "graphics/kernel/graphics_text.h"
#include "graphics/system_plots/frequency_plots.h"
#include "graphics/system_plots/system_plot_screen.h"
#include "graphics/system_plots/system_plot_text.h"

namespace graphics {
namespace {

constexpr int delay_offset = 8;
constexpr int sample_count = 100;
constexpr int tick = 4;
constexpr int label_x = 1, label_raise = 4;
constexpr long double two_pi = 2 * std::numbers::pi_v<long double>;
// Kept finite so that the product with the scale factor can still be clamped to a row.
constexpr long double infinite_delay = 1e38L;

// Clamping comes before the conversion, since a value such as 1e38 does not fit an int. The limit
// is far beyond any row of the frame, so a clamped point still lies off it.
int nearest(long double x) { return static_cast<int>(std::nearbyint(std::clamp(x, -16000.0L, 16000.0L))); }

// The scale's rows: the zero row, and every D rows above and below it inside the frame.
void draw_delay_scale(Kernel& kernel, int zero, long double s, const system_plot_colours& colours) {
  const graphics_state& state = kernel.state();
  const int w = state.screen_width, h = state.screen_height, d = grid_row_step(state);
  const int left = delay_offset + frame_left, right = delay_offset + w - frame_side;
  const int bottom = h - frame_margin;
  const auto ticks = [&](int row) {
    draw_solid_line(kernel, left - tick, row, left - 1, row, colours.axis);
    draw_solid_line(kernel, right + 1, row, right + tick, row, colours.axis);
  };
  if (zero >= frame_top && zero <= bottom) {
    draw_solid_line(kernel, left, zero, right, zero, colours.grid);
    ticks(zero);
    draw_text(kernel, label_x, zero - label_raise, " 0.000");
  }
  // Both directions start one step away from zero, as the zero row has its own solid line and
  // label. Rows grow downwards, so (zero - row) / s is positive above it: 440 rows for 10 samples
  // give s = 44, and the row 44 above zero is labelled with a delay of 1.
  for (const int direction : {-1, 1})
    for (int row = zero + direction * d; row >= frame_top && row <= bottom; row += direction * d) {
      draw_grid_line(kernel, left, row, right, row, colours.grid, frequency_grid_pattern);
      ticks(row);
      draw_text(kernel, label_x, row - label_raise, delay_label((zero - row) / s));
    }
}

}  // namespace

// Takes evenly spaced samples from the lower limit, stopping before the upper one. Peaks between
// samples are missed, which the margin in group_delay_scale partly makes up for.
delay_extremes group_delay_extremes(const systems::tipo_ficha_filtro& r) {
  const long double w0 = two_pi * static_cast<long double>(r.limf0), w1 = two_pi * static_cast<long double>(r.limf);
  const long double step = (w1 - w0) / sample_count;
  // Reversed starting values, so that the first finite sample replaces both.
  delay_extremes e{-1e38L, 1e38L};
  bool any = false;
  for (int k = 0; k <= sample_count; ++k) {
    const long double w = w0 + k * step;
    if (!(w < w1)) break;
    const systems::group_delay g = systems::group_delay_at(r, w);
    // One infinite sample would flatten the rest of the curve, so it has no part in the scale.
    if (g.infinite) continue;
    e.largest = std::max(e.largest, g.samples);
    e.smallest = std::min(e.smallest, g.samples);
    any = true;
  }
  // If every sample is infinite, the reversed starting values must not reach the scale.
  return any ? e : delay_extremes{};
}

// Widens the extremes by a fifth and half a sample, rounds them to whole samples and makes the
// range include zero. Delays of 4 to 11 give top = 14 and bottom = 3, which becomes 0; at height
// 480, s = 440 / 14 and the zero row is 460, the frame's bottom edge.
delay_scale group_delay_scale(const delay_extremes& e, int screen_height) {
  // The absolute value makes the margin point outwards for negative delays too.
  long double top = nearest(e.largest + std::fabs(e.largest / 5) + 0.5L);
  long double bottom = nearest(e.smallest - std::fabs(e.smallest / 5) - 0.5L);
  if (top > 0 && bottom > 0) bottom = 0;
  if (top < 0 && bottom < 0) top = 0;
  delay_scale scale;
  // Extremes that are both 0 can round to equal limits; a factor of 1 then avoids dividing by
  // zero.
  scale.s = top == bottom ? 1 : (screen_height - frame_top - frame_margin) / (top - bottom);
  scale.zero = nearest(frame_top + top * scale.s);
  return scale;
}

void draw_group_delay_frame(Kernel& kernel, const systems::tipo_ficha_filtro& r, const delay_scale& scale,
                            const system_plot_colours& colours) {
  const int w = kernel.state().screen_width, h = kernel.state().screen_height;
  kernel.set_clip(0, 0, w - 1, h - 1);
  draw_delay_scale(kernel, scale.zero, scale.s, colours);
  frequency_frame frame;
  frame.offset = delay_offset;
  frame.limf0 = r.limf0;
  frame.limf = r.limf;
  // No value scale is set in the frame, so it adds only the vertical grid, the frequency labels
  // and the border to the rows already drawn.
  draw_frequency_frame(kernel, frame, colours);
  // The frame has just narrowed the clip rectangle, which would cut off text above it.
  kernel.set_clip(0, 0, w - 1, h - 1);
  draw_text(kernel, 0, 1, "muestras");
  kernel.set_clip(delay_offset + frame_left + 1, frame_top, delay_offset + w - frame_side - 1, h - frame_margin);
}

std::string delay_extremes_line(const delay_extremes& e) {
  return "Max. : " + fixed_form(e.largest, 5) + " muestras   Min. : " + fixed_form(e.smallest, 5) + " muestras";
}

// Returns false as soon as an escape is pending; the table then has its full size, but the entries
// from that column on stay empty.
bool draw_group_delay_curve(Kernel& kernel, const systems::tipo_ficha_filtro& r, const delay_scale& scale,
                            std::uint8_t colour, std::vector<cursor_point>& table, std::uint16_t pattern) {
  const int w = kernel.state().screen_width;
  const int last_k = w - 2 * frame_side;
  const frequency_axis axis = frequency_axis_of(r.limf0, r.limf, w);
  table.assign(static_cast<std::size_t>(last_k + 1), {});
  kernel.state().line_pattern = pattern;
  for (int k = 0; k <= last_k; ++k) {
    if (escape_pending(kernel)) return false;
    const long double at = axis.frequency_at(k);
    const systems::group_delay g = systems::group_delay_at(r, at);
    // A root on the unit circle: an impulse of the delay, drawn up off the frame.
    const long double v = g.infinite ? infinite_delay : g.samples;
    const int x = delay_offset + frame_left + k, y = scale.zero - nearest(v * scale.s);
    if (k == 0) kernel.move_to(x, y);
    else kernel.line_to(x, y, colour);
    // Dividing by two pi returns to the unit of limf0 and limf. An impulse is stored as
    // infinite_delay, unclamped.
    table[static_cast<std::size_t>(k)] = {at / two_pi, v};
  }
  return true;
}

void group_delay_plot(system_plot_context& ctx) {
  const systems::tipo_ficha_filtro& r = ctx.sys.current;
  // The extremes are needed before the frame, because the scale's rows depend on them.
  const delay_extremes e = group_delay_extremes(r);
  Kernel kernel = open_system_plot(ctx);
  const int w = ctx.state.screen_width, h = ctx.state.screen_height;
  const delay_scale scale = group_delay_scale(e, h);
  draw_group_delay_frame(kernel, r, scale, ctx.plots.colours);
  kernel.set_clip(0, 0, w - 1, h - 1);
  draw_text(kernel, 56, 1, delay_extremes_line(e));
  // Without this the curve could run over the labels and the title, since the extremes line needed
  // the whole screen.
  kernel.set_clip(delay_offset + frame_left + 1, frame_top, delay_offset + w - frame_side - 1, h - frame_margin);
  const bool completed = draw_group_delay_curve(kernel, r, scale, ctx.plots.colours.curve_colour, ctx.plots.cursor_table);
  end_frequency_plot(ctx, kernel, completed, delay_offset, "muestras");
}

}  // namespace graphics
