/*
 * Runs each system's difference equation on a unit impulse, picks the index range to show and
 * draws the samples as stems. All responses are computed before the plot opens, because one
 * vertical scale has to cover the extremes of every system. Then the order is frame, clip to the
 * panel, stems, clip back to the full screen, text, key and close. The single-system plot is the
 * same routine given a list of one.
 */
#include "graphics/system_plots/impulse_response_plot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "graphics/kernel/graphics_text.h"
#include "graphics/kernel/pixel_rounding.h"
#include "graphics/sequence_plots/plot_frame.h"
#include "graphics/system_plots/system_comparison_styles.h"
#include "graphics/system_plots/system_plot_screen.h"
#include "graphics/system_plots/system_plot_text.h"
#include "systems/design/system_response.h"

namespace graphics {
namespace {

using systems::tipo_ficha_filtro;

constexpr long double range_margin = 1.1L;
// ln(100): the mode has changed a hundredfold.
constexpr long double hundredfold = 4.61L;
constexpr std::int32_t tail_without_denominator = 5;
constexpr int text_x = 56, text_y = 10;

// Gives 0 for a record without poles, which automatic_response_end treats like poles at the
// origin.
long double largest_pole_modulus(const tipo_ficha_filtro& r) {
  long double rho = 0;
  for (std::size_t i = 0; i < systems::pole_count(r); ++i)
    rho = std::max(rho, common::c_modulus(common::widen(r.polos[i])));
  return rho;
}

// Clamping comes before the conversion: a pole modulus very close to 1 gives a quotient that may
// not fit 32 bits.
std::int32_t nearest_index(long double x) {
  return static_cast<std::int32_t>(std::nearbyint(std::clamp(x, 0.0L, static_cast<long double>(last_automatic_index))));
}

int stem_height(long double value, long double v) {
  return nearest_pixel(value * v);
}

}  // namespace

// Samples must be computed in rising n, since each one reads the earlier outputs back from out.h,
// already rounded to 6-byte reals.
impulse_response compute_impulse_response(const tipo_ficha_filtro& r) {
  impulse_response out;
  for (std::size_t n = 0; n < impulse_response_size; ++n) {
    // The input i steps back is x[n - i], which is 1 only for i = n; at n = 3 only the term i = 3
    // sees the impulse.
    const auto past_input = [n](std::size_t i) { return common::xcomplex{i == n ? 1.0L : 0.0L, 0}; };
    const auto past_output = [&out, n](std::size_t j) {
      return common::xcomplex{j <= n ? static_cast<long double>(out.h[n - j]) : 0.0L, 0};
    };
    out.h[n] = systems::difference_equation_output(r, past_input, past_output).R;
    // h[512] is stored for an explicit last index but does not count in the extremes.
    if (n > static_cast<std::size_t>(last_automatic_index)) continue;
    const long double value = out.h[n];
    out.largest = std::max(out.largest, value);
    out.smallest = std::min(out.smallest, value);
  }
  return out;
}

std::int32_t automatic_response_end(const tipo_ficha_filtro& r) {
  const long double rho = largest_pole_modulus(r);
  // Poles only at the origin feed nothing back: the response ends with the numerator.
  if (systems::denominator_degree(r) == 0 || rho == 0)
    return std::min<std::int32_t>(static_cast<std::int32_t>(systems::numerator_degree(r)) + tail_without_denominator,
                                  last_automatic_index);
  // ln 1 is 0, so this case must leave before the division below. For rho = 0.9 that division is
  // 4.61 / 0.1054 = 43.75, which ends the plot at 44.
  if (rho == 1) return last_automatic_index;
  return nearest_index(hundredfold / std::fabs(std::log(rho)));
}

response_range impulse_response_range(const tipo_ficha_filtro& limits,
                                      std::span<const tipo_ficha_filtro* const> systems) {
  response_range range;
  const std::int32_t first = limits.Rpta_Imp_Ini, last = limits.Rpta_Imp_Fin;
  range.n_first = first < 0 ? 0 : first;
  if (last >= 0) {
    range.n_last = last;
    return range;
  }
  std::int32_t end = 0;
  for (const tipo_ficha_filtro* r : systems) end = std::max(end, automatic_response_end(*r));
  // Keeps at least two samples: a first index of 60 with an automatic end of 44 shows 60 .. 61.
  range.n_last = std::max(end, range.n_first + 1);
  return range;
}

void impulse_response_plot(system_plot_context& ctx) {
  const tipo_ficha_filtro* const current[] = {&ctx.sys.current};
  plot_impulse_responses(ctx, ctx.sys.current, current);
}

void plot_impulse_responses(system_plot_context& ctx, const tipo_ficha_filtro& limits,
                            std::span<const tipo_ficha_filtro* const> systems) {
  std::vector<impulse_response> responses;
  long double largest = -1e38L, smallest = 0;
  for (const tipo_ficha_filtro* r : systems) {
    responses.push_back(compute_impulse_response(*r));
    largest = std::max(largest, responses.back().largest);
    smallest = std::min(smallest, responses.back().smallest);
  }
  const response_range shown = impulse_response_range(limits, systems);
  plot_range range{range_margin * largest, range_margin * smallest};

  Kernel kernel = open_system_plot(ctx);
  const plot_palette palette = plot_palette_for(ctx.tk, ctx.settings.graphics_card);
  if (ctx.comparing) show_design_palette(kernel, palette);
  const system_plot_colours colours = ctx.plots.colours;
  // The hooks replace the panel's grid and axis colours with those chosen for system plots, and
  // reveal the screen through the system plot's own routine.
  frame_hooks hooks;
  hooks.prepare_colours = [&kernel, colours](plot_panel& panel, int) {
    panel.grid_colour = colours.grid;
    panel.axis_colour = colours.axis;
    kernel.state().drawing_colour = colours.axis;
  };
  hooks.reveal = [&ctx, &kernel] { reveal_system_plot(ctx, kernel); };
  plot_panel panel;
  draw_panel_frame(kernel, ctx.settings.graphics_card, panel, range, shown.n_first, shown.n_last, 1, 1, hooks);

  // Pixels per unit of h: 20 steps of y_step span the plotted range. With y_step 10 and a range of
  // 2 this is 100. It is read after draw_panel_frame has been given the panel.
  const long double v = panel.y_step * 20 / (range.plot_max - range.plot_min);
  kernel.set_clip(panel.x_left, panel.y_top, panel.x_right, panel.y_bottom);
  bool stopped = false;
  for (std::size_t s = 0; s < responses.size() && !stopped; ++s) {
    const curve_style style = plot_style(ctx, static_cast<int>(s));
    // While comparing, systems are shifted 1, 2, 3 ... pixels so that stems of the same index
    // stand side by side.
    const int shift = ctx.comparing ? static_cast<int>(s) + 1 : 0;
    use_style(kernel, style);
    for (std::int32_t k = 0; k <= shown.n_last - shown.n_first; ++k) {
      // Esc is polled before each stem. It ends both loops, yet the style, clip, key wait and
      // closing below still run.
      if (escape_pending(kernel)) {
        stopped = true;
        break;
      }
      const int x = sample_column(panel, k) + shift;
      const long double value = responses[s].h[static_cast<std::size_t>(shown.n_first + k)];
      kernel.draw_line(x, panel.y_zero, x, panel.y_zero - stem_height(value, v), style.colour);
    }
  }
  end_style(kernel);
  // The full-screen clip must be back before the text, which is placed in screen coordinates and
  // not inside the panel.
  kernel.set_clip(0, 0, ctx.state.screen_width - 1, ctx.state.screen_height - 1);
  if (!ctx.comparing)
    draw_text(kernel, text_x, text_y,
              "Max. : " + exponent_form(largest, 5) + "   Min. : " + exponent_form(smallest, 5));
  wait_system_plot_key(ctx);
  close_system_plot(ctx, kernel);
}

}  // namespace graphics
