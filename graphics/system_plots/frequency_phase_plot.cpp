// Item 3: the phase against frequency, -pi .. pi, wrapping round at the frame's edges.
#include <cmath>
#include <numbers>

#include "graphics/kernel/graphics_text.h"
#include "graphics/system_plots/frequency_plots.h"
#include "graphics/system_plots/system_plot_screen.h"

namespace graphics {
namespace {

constexpr long double pi = std::numbers::pi_v<long double>;

}  // namespace

void draw_phase_frame(Kernel& kernel, const systems::tipo_ficha_filtro& r, const system_plot_colours& colours) {
  const int w = kernel.state().screen_width, h = kernel.state().screen_height;
  frequency_frame frame;
  frame.limf0 = r.limf0;
  frame.limf = r.limf;
  // Both scales span the same rows, so one curve can be read in degrees on the left and in radians
  // on the right.
  frame.left = value_scale{-180, 180};
  frame.right = value_scale{-pi, pi};
  draw_frequency_frame(kernel, frame, colours);
  kernel.set_clip(0, 0, w - 1, h - 1);
  draw_text(kernel, 1, 1, "grados");
  draw_text(kernel, w - 30, 1, "rad");
  kernel.set_clip(frame_left + 1, frame_top, w - frame_side - 1, h - frame_margin);
}

bool draw_phase_curve(Kernel& kernel, const systems::tipo_ficha_filtro& r, std::uint8_t colour,
                      std::vector<cursor_point>& table, std::uint16_t pattern) {
  const int w = kernel.state().screen_width, h = kernel.state().screen_height;
  const int zero_row = (h - frame_top - frame_margin) / 2 + frame_top;
  // Half the frame's height stands for pi. At height 480 this is 220 / pi, about 70 pixels per
  // radian, so pi falls on row 20 and -pi on row 460.
  const long double scale = ((h - frame_top - frame_margin) / 2.0L) / pi;
  const auto row = [&](long double phi) { return zero_row - static_cast<int>(std::nearbyint(phi * scale)); };
  const int last_k = w - 2 * frame_side;
  const frequency_axis axis = frequency_axis_of(r.limf0, r.limf, w);
  table.assign(static_cast<std::size_t>(last_k + 1), {});
  kernel.state().line_pattern = pattern;

  // The first column is handled before the loop, because each later one is judged by its
  // difference from the one before.
  long double previous = systems::phase_at(r, axis.w0);
  table[0] = {axis.w0 / (2 * pi), previous};
  kernel.move_to(frame_left, row(previous));
  for (int k = 1; k <= last_k; ++k) {
    if (escape_pending(kernel)) return false;
    const int x = frame_left + k;
    const long double at = axis.frequency_at(k);
    const long double phi = systems::phase_at(r, at);
    const long double jump = std::fabs(phi - previous);
    // Up to 120 degrees counts as a continuous curve and more than 270 as a wrap. Between them
    // lies a real jump, such as the pi at a zero on the unit circle, and the curve is broken there
    // without a joining line.
    if (jump <= 2 * pi / 3) {
      kernel.line_to(x, row(phi), colour);
    } else if (jump > 3 * pi / 2) {
      // Through -pi (new value positive): down to the bottom edge, on from the top edge;
      // through pi the other way round.
      const int leave = phi > 0 ? h - frame_margin : frame_top;
      const int enter = phi > 0 ? frame_top : h - frame_margin;
      // From 3.0 to -3.0 the jump is 6.0, above 4.71. At height 480 the line goes from row 30 to
      // the top edge at 20, restarts at 460 and ends on row 450.
      kernel.line_to(x, leave, colour);
      kernel.move_to(x, enter);
      kernel.line_to(x, row(phi), colour);
    } else {
      kernel.move_to(x, row(phi));
    }
    // Updated after gaps and wraps as well, so one jump does not affect the next comparison.
    previous = phi;
    table[static_cast<std::size_t>(k)] = {at / (2 * pi), phi};
  }
  return true;
}

void phase_plot(system_plot_context& ctx) {
  const systems::tipo_ficha_filtro& r = ctx.sys.current;
  Kernel kernel = open_system_plot(ctx);
  // The frame comes first, as it leaves the clip rectangle that confines the curve.
  draw_phase_frame(kernel, r, ctx.plots.colours);
  const bool completed = draw_phase_curve(kernel, r, ctx.plots.colours.curve_colour, ctx.plots.cursor_table);
  end_frequency_plot(ctx, kernel, completed, 0, "rad");
}

}  // namespace graphics
