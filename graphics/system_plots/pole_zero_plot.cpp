/*
 * Draws the poles and zeros of one or several systems over a dashed unit circle. The semi-axis
 * comes from the given limits or from the roots; once the plot is open, it and the screen size
 * give the pixel scales and the origin, which the circle, the markers and the cursor all share.
 * The frame has to be drawn first, because it leaves the clip that keeps circle and markers inside
 * the diagram. A single system ends with the offer of a cursor, a comparison with a key.
 */
#include "graphics/system_plots/pole_zero_plot.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "graphics/kernel/frame_lines.h"
#include "graphics/kernel/graphics_text.h"
#include "graphics/system_plots/frequency_frame.h"
#include "graphics/system_plots/system_comparison_styles.h"
#include "graphics/system_plots/system_plot_screen.h"
#include "graphics/system_plots/system_plot_text.h"

namespace graphics {
namespace {

using systems::tipo_ficha_filtro;

// Shifts the frame, the vertical axis and the origin alike; if one of them moved without the
// others, the markers would no longer match the axes.
constexpr int diagram_offset = 16;
constexpr int label_count = 10;
constexpr int bottom_label_x = 42, bottom_label_from_bottom = 13;
constexpr int real_axis_left = 66, real_axis_from_right = 34;
constexpr int cross_arm = 10;
constexpr int zero_radius = 6;
constexpr std::uint16_t unit_circle_pattern = 0xF0F0;
constexpr long double margin = 6.0L / 5.0L;
// The diagram reaches 4R/3 sideways but only R upwards, so a real part needs just three quarters
// of its size as semi-axis: 1.2 fits R = 0.9.
constexpr long double width_share = 3.0L / 4.0L;
// Far beyond any screen, within the kernel's 16-bit coordinates.
constexpr long double pixel_limit = 16000;

// Clamping comes before the conversion, since a far root on a small semi-axis could exceed the
// range of int; 1e12 becomes 16000.
int nearest(long double x) { return static_cast<int>(std::nearbyint(std::clamp(x, -pixel_limit, pixel_limit))); }

// The line pattern is kernel state that outlasts the call, so it is set back to solid or later
// lines would be dashed too.
void draw_dashed_ellipse(Kernel& kernel, int cx, int cy, long double rx, long double ry, std::uint8_t colour) {
  kernel.state().line_pattern = unit_circle_pattern;
  kernel.draw_ellipse(cx, cy, rx, ry, colour);
  kernel.state().line_pattern = solid_line;
}

// The pixel of root r, or nothing when it lies half the screen or more from the origin.
std::optional<std::pair<int, int>> marker_position(const common::complex& r, const pole_zero_geometry& g,
                                                   int w, int h) {
  const int dx = nearest(static_cast<long double>(r.R) * g.x_scale);
  const int dy = nearest(static_cast<long double>(r.I) * g.y_scale);
  // Doubling the distance avoids rounding away half a pixel on odd sizes. On a width of 640, dx =
  // 319 is kept and 320 is dropped.
  if (2 * std::abs(dx) >= w || 2 * std::abs(dy) >= h) return std::nullopt;
  // Rows grow downwards, so a positive imaginary part is subtracted.
  return std::pair{g.origin_x + dx, g.origin_y - dy};
}

void draw_markers(Kernel& kernel, const tipo_ficha_filtro& r, const pole_zero_geometry& g, const curve_style& style,
                  bool comparing) {
  const int w = kernel.state().screen_width, h = kernel.state().screen_height;
  // In a comparison the arms carry a dense form of the design's pattern; a system on its own gets
  // solid crosses.
  const curve_style cross{style.colour, style.gap_colour, comparing ? dense_pattern(style.pattern) : solid_line};
  for (std::size_t i = 0; i < systems::pole_count(r); ++i) {
    const auto at = marker_position(r.polos[i], g, w, h);
    if (!at) continue;
    const auto [x, y] = *at;
    // Each arm starts its pattern afresh, so every cross looks the same.
    use_style(kernel, cross);
    kernel.draw_line(x - cross_arm, y, x + cross_arm, y, style.colour);
    use_style(kernel, cross);
    kernel.draw_line(x, y - cross_arm, x, y + cross_arm, style.colour);
  }
  // The pattern ends before the zeros, whose circles and centre dots take only the design's
  // colour.
  end_style(kernel);
  for (std::size_t i = 0; i < systems::zero_count(r); ++i) {
    const auto at = marker_position(r.ceros[i], g, w, h);
    if (!at) continue;
    const auto [x, y] = *at;
    kernel.draw_circle(x, y, zero_radius, style.colour);
    kernel.put_pixel(x, y, style.colour);
  }
}

void draw_diagram_frame(Kernel& kernel, long double semi_axis, const system_plot_colours& colours) {
  const int w = kernel.state().screen_width, h = kernel.state().screen_height;
  frequency_frame frame;
  frame.offset = diagram_offset;
  frame.frequency_labels = false;
  frame.left = value_scale{-semi_axis, semi_axis, scale_labels::plain, label_format::exponent};
  frame.right = frame.left;
  draw_frequency_frame(kernel, frame, colours);

  // The bottom labels lie outside the plot area, so the whole screen is opened for them and for
  // the axes.
  kernel.set_clip(0, 0, w - 1, h - 1);
  const int g = grid_column_step(kernel.state());
  // label_count counts steps, so eleven labels run from -4R/3 to 4R/3; for R = 1.5 that is from -2
  // to 2.
  const long double half_width = 4 * semi_axis / 3;
  for (int i = 0; i <= label_count; ++i)
    draw_text(kernel, i * g + bottom_label_x, h - bottom_label_from_bottom,
              exponent_form(tick_value(-half_width, half_width, i, label_count), 1));
  draw_solid_line(kernel, real_axis_left, h / 2, w - real_axis_from_right, h / 2, colours.grid);
  draw_solid_line(kernel, w / 2 + diagram_offset, frame_top, w / 2 + diagram_offset, h - frame_margin, colours.grid);
  // This clip stays in force after the return: the ellipse and the arms of crosses near the edge
  // may reach past the frame and are cut here.
  kernel.set_clip(diagram_offset + frame_left + 1, frame_top, diagram_offset + w - frame_side - 1, h - frame_margin);
}

}  // namespace

// A given semieje is used without margin. Otherwise a single pole at 1.2 + 0.5i gives max(0.9,
// 0.5) = 0.9, widened to 1.08, and the half width of 1.44 then holds the pole.
long double semi_axis_of(const tipo_ficha_filtro& limits, std::span<const tipo_ficha_filtro* const> systems) {
  const long double semieje = limits.semieje;
  long double r = 0;
  if (semieje >= 0) {
    r = semieje;
  } else {
    const auto widen_to = [&r](const common::complex& z) {
      r = std::max({r, width_share * std::fabs(static_cast<long double>(z.R)), std::fabs(static_cast<long double>(z.I))});
    };
    for (const tipo_ficha_filtro* s : systems) {
      for (std::size_t i = 0; i < systems::pole_count(*s); ++i) widen_to(s->polos[i]);
      for (std::size_t i = 0; i < systems::zero_count(*s); ++i) widen_to(s->ceros[i]);
    }
    r *= margin;
  }
  // With no roots, or all of them at the origin, R would be 0 and the scales would divide by it.
  return r == 0 ? 1 : r;
}

// The inner width covers 8R/3 units and the inner height 2R. With R = 1 on 640 x 480 the scales
// are 202.5 and 220 and the origin is (336, 240), so a root at 0.5 + 0.5i lands on (437, 130).
pole_zero_geometry pole_zero_geometry_of(long double semi_axis, int screen_width, int screen_height) {
  pole_zero_geometry g;
  g.semi_axis = semi_axis;
  g.y_scale = (screen_height - frame_top - frame_margin) / (2 * semi_axis);
  g.x_scale = (screen_width - 2 * frame_side) * 3 / (8 * semi_axis);
  g.origin_x = screen_width / 2 + diagram_offset;
  g.origin_y = screen_height / 2;
  return g;
}

void pole_zero_plot(system_plot_context& ctx) {
  const tipo_ficha_filtro* const current[] = {&ctx.sys.current};
  // The one record serves both as the source of the limits and as the only system drawn.
  plot_poles_and_zeros(ctx, ctx.sys.current, current);
}

void plot_poles_and_zeros(system_plot_context& ctx, const tipo_ficha_filtro& limits,
                          std::span<const tipo_ficha_filtro* const> systems) {
  const long double semi_axis = semi_axis_of(limits, systems);
  Kernel kernel = open_system_plot(ctx);
  const plot_palette palette = plot_palette_for(ctx.tk, ctx.settings.graphics_card);
  if (ctx.comparing) show_design_palette(kernel, palette);
  const system_plot_colours colours = ctx.plots.colours;
  const int w = ctx.state.screen_width, h = ctx.state.screen_height;
  const pole_zero_geometry geometry = pole_zero_geometry_of(semi_axis, w, h);

  draw_diagram_frame(kernel, semi_axis, colours);
  draw_dashed_ellipse(kernel, geometry.origin_x, geometry.origin_y, geometry.x_scale, geometry.y_scale, colours.axis);
  for (std::size_t s = 0; s < systems.size(); ++s)
    draw_markers(kernel, *systems[s], geometry, plot_style(ctx, static_cast<int>(s)), ctx.comparing);
  reveal_system_plot(ctx, kernel);

  if (ctx.comparing) wait_system_plot_key(ctx);
  else if (offer_cursor(ctx, kernel, true)) pole_zero_cursor(ctx, kernel, geometry);
  close_system_plot(ctx, kernel);
}

}  // namespace graphics
