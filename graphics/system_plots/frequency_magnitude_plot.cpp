// Items 1 and 2: attenuation and modulus against frequency, on two value scales.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "graphics/hard_copy/hard_copy.h"
#include "graphics/kernel/frame_lines.h"
#include "graphics/kernel/graphics_text.h"
#include "graphics/system_plots/frequency_plots.h"
#include "graphics/system_plots/frequency_regions.h"
#include "graphics/system_plots/frequency_tolerance.h"
#include "graphics/system_plots/system_plot_screen.h"
#include "ui/messages.h"

namespace graphics {
namespace {

using systems::tipo_ficha_filtro;

constexpr long double margin = 1.2L;
constexpr long double expanded_share = 5;
constexpr long double off_the_top = 10;
constexpr int sample_count = 100;
constexpr long double two_pi = 2 * std::numbers::pi_v<long double>;

long double to_4_decimals(long double x) { return std::round(x * 10000) / 10000; }

struct extremes {
  long double largest = -1e38L;
  long double smallest = 1e38L;
};

extremes sampled_response(const tipo_ficha_filtro& r, systems::response_kind kind) {
  const long double w0 = two_pi * static_cast<long double>(r.limf0), w1 = two_pi * static_cast<long double>(r.limf);
  extremes e;
  const long double step = (w1 - w0) / sample_count;
  const systems::magnitude_response response(r);
  for (int k = 0;; ++k) {
    const long double w = w0 + k * step;
    if (!(w < w1) || k > sample_count) break;
    const long double v = response.at(w, kind);
    e.largest = std::max(e.largest, v);
    e.smallest = std::min(e.smallest, v);
  }
  return e;
}

int row_on(const magnitude_scales& s, int h, long double v, bool expanded) {
  return expanded ? value_row(h, v, s.expanded_factor, s.expanded_base) : value_row(h, v, s.full_factor, s.full_base);
}

void magnitude_plot(system_plot_context& ctx, systems::response_kind kind) {
  tipo_ficha_filtro& r = ctx.sys.current;
  const automatic_limits filled = fill_automatic_limits(r, kind);
  const int height = plot_extent(ctx.settings.graphics_card).height;
  const std::optional<magnitude_scales> scales =
      magnitude_scales_of(r, kind, ctx.comparing || systems::is_given_system(r.datos), height);
  if (!scales) {
    forget_automatic_limits(r, filled);
    ui::show_message(ctx.tk, ui::message::incorrect_limits);
    return;
  }

  Kernel kernel = open_system_plot(ctx);
  const int w = ctx.state.screen_width, h = ctx.state.screen_height;
  const system_plot_colours& colours = ctx.plots.colours;
  const bool attenuation = kind == systems::response_kind::attenuation;
  draw_magnitude_frame(kernel, r, kind, *scales, colours);
  if (!ctx.comparing) {
    const frequency_axis axis = frequency_axis_of(r.limf0, r.limf, w);
    const std::vector<frequency_interval> expanded = expanded_intervals(r, kind);
    draw_tolerance_scheme(
        kernel, tolerance_bands(r), kind, axis, w - 2 * frame_side,
        [&](long double v, long double at) { return row_on(*scales, h, v, in_intervals(expanded, at)); }, colours);
  }
  const bool completed = draw_magnitude_curve(kernel, r, kind, *scales, colours.curve_colour, ctx.plots.cursor_table);
  end_frequency_plot(ctx, kernel, completed, 0, attenuation ? "dB" : "");
  forget_automatic_limits(r, filled);
}

}  // namespace

void draw_magnitude_frame(Kernel& kernel, const tipo_ficha_filtro& r, systems::response_kind kind,
                          const magnitude_scales& scales, const system_plot_colours& colours) {
  const int w = kernel.state().screen_width, h = kernel.state().screen_height;
  const bool attenuation = kind == systems::response_kind::attenuation;
  // The expanded scale sits left on the attenuation plot, right on the modulus plot, and the
  // other way round for a high-pass filter.
  const bool expanded_left = attenuation != (r.tipo == systems::tipo_paso_alto);
  frequency_frame frame;
  frame.limf0 = r.limf0;
  frame.limf = r.limf;
  frame.left = expanded_left ? scales.expanded : scales.full;
  frame.right = expanded_left ? scales.full : scales.expanded;
  draw_frequency_frame(kernel, frame, colours);
  if (!attenuation) return;
  kernel.set_clip(0, 0, w - 1, h - 1);
  draw_text(kernel, 10, 1, "dB");
  draw_text(kernel, w - 30, 1, "dB");
  kernel.set_clip(frame_left + 1, frame_top, w - frame_side - 1, h - frame_margin);
  if (static_cast<long double>(r.lima0) < 0) {
    const int zero = row_on(scales, h, 0, false);
    draw_grid_line(kernel, frame_left, zero, w - frame_side, zero, colours.grid, zero_decibel_pattern);
  }
}

automatic_limits fill_automatic_limits(tipo_ficha_filtro& r, systems::response_kind kind) {
  automatic_limits filled;
  if (kind == systems::response_kind::attenuation) {
    filled = {static_cast<long double>(r.lima0) > 0, static_cast<long double>(r.limaa) < 0,
              static_cast<long double>(r.limap) < 0, false, false};
    if (!filled.lima0 && !filled.limaa && !filled.limap) return filled;
    const extremes e = sampled_response(r, kind);
    if (filled.lima0) r.lima0 = to_4_decimals(std::min(0.0L, margin * e.smallest));
    if (filled.limaa) r.limaa = margin * e.largest > 0 ? margin * e.largest : 1.0L;
    if (filled.limap) r.limap = static_cast<long double>(r.limaa) / expanded_share;
    return filled;
  }
  filled.limmp = static_cast<long double>(r.limmp) < 0;
  filled.limma = static_cast<long double>(r.limma) < 0;
  if (!filled.limmp && !filled.limma) return filled;
  const extremes e = sampled_response(r, kind);
  if (filled.limmp) r.limmp = margin * e.largest > 0 ? margin * e.largest : 1.0L;
  if (filled.limma) r.limma = static_cast<long double>(r.limmp) / expanded_share;
  return filled;
}

void forget_automatic_limits(tipo_ficha_filtro& r, const automatic_limits& filled) {
  if (filled.lima0) r.lima0 = 1.0L;
  if (filled.limaa) r.limaa = -1.0L;
  if (filled.limap) r.limap = -1.0L;
  if (filled.limma) r.limma = -1.0L;
  if (filled.limmp) r.limmp = -1.0L;
}

std::optional<magnitude_scales> magnitude_scales_of(const tipo_ficha_filtro& r, systems::response_kind kind, bool coarse,
                                                    int screen_height) {
  const long double span = screen_height - frame_top - frame_margin;
  const long double share = coarse ? expanded_share : 1;
  magnitude_scales s;
  if (kind == systems::response_kind::attenuation) {
    const long double base = r.lima0, top = r.limaa, p = share * static_cast<long double>(r.limap);
    if (!(p > 0 && top > 0) || base > 0) return std::nullopt;
    s.expanded_base = base;
    s.expanded_factor = span / (p - base);
    s.full_base = base * top / p;
    s.full_factor = span / (top - s.full_base);
    s.expanded = {base, p, scale_labels::expanded, label_format::fixed};
    s.full = {s.full_base, top, scale_labels::plain, label_format::fixed};
    return s;
  }
  const long double top = r.limmp, p = share * static_cast<long double>(r.limma);
  if (!(p > 0 && top > 0)) return std::nullopt;
  s.expanded_factor = span / p;
  s.full_factor = span / top;
  s.expanded = {0, p, scale_labels::expanded, label_format::fixed};
  s.full = {0, top, scale_labels::plain, label_format::fixed};
  return s;
}

bool draw_magnitude_curve(Kernel& kernel, const tipo_ficha_filtro& r, systems::response_kind kind,
                          const magnitude_scales& scales, std::uint8_t colour, std::vector<cursor_point>& table,
                          std::uint16_t pattern) {
  const int w = kernel.state().screen_width, h = kernel.state().screen_height;
  const int last_k = w - 2 * frame_side;
  const frequency_axis axis = frequency_axis_of(r.limf0, r.limf, w);
  const std::vector<frequency_interval> expanded = expanded_intervals(r, kind);
  const std::vector<curve_edge> edges = curve_edges(r, expanded, axis, last_k);
  const long double notch =
      kind == systems::response_kind::attenuation ? static_cast<long double>(r.limaa) + off_the_top : 0.0L;
  kernel.state().line_pattern = pattern;
  table.assign(static_cast<std::size_t>(last_k + 1), {});
  auto edge = edges.begin();
  const systems::magnitude_response response(r);
  for (int k = 0; k <= last_k; ++k) {
    if (escape_pending(kernel)) return false;
    const int x = frame_left + k;
    const bool at_edge = edge != edges.end() && edge->k == k;
    const long double at = at_edge ? edge->w : axis.frequency_at(k);
    const long double v = at_edge && edge->notch ? notch : response.at(at, kind);
    const bool on_expanded = at_edge && edge->scale_change ? !edge->expanded_after : in_intervals(expanded, at);
    const int y = row_on(scales, h, v, on_expanded);
    if (k == 0) kernel.move_to(x, y);
    else kernel.line_to(x, y, colour);
    // The curve goes on from the same point on the new scale.
    if (at_edge && edge->scale_change) kernel.move_to(x, row_on(scales, h, v, edge->expanded_after));
    if (at_edge) ++edge;
    table[static_cast<std::size_t>(k)] = {at / two_pi, v};
  }
  return true;
}

void attenuation_plot(system_plot_context& ctx) { magnitude_plot(ctx, systems::response_kind::attenuation); }
void modulus_plot(system_plot_context& ctx) { magnitude_plot(ctx, systems::response_kind::modulus); }

}  // namespace graphics
