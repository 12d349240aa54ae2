// Items 1 and 2: attenuation and modulus against frequency, on two value scales.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>
#include <vector>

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

// The extremes of exact values, though most samples are only enclosed: a sample whose
// enclosure lies wholly below another's cannot be the largest, nor one wholly above the
// smallest; the others are computed exactly.
extremes sampled_response(const tipo_ficha_filtro& r, systems::response_kind kind) {
  const long double w0 = two_pi * static_cast<long double>(r.limf0), w1 = two_pi * static_cast<long double>(r.limf);
  const long double step = (w1 - w0) / sample_count;
  std::vector<long double> ws;
  for (int k = 0;; ++k) {
    const long double w = w0 + k * step;
    if (!(w < w1) || k > sample_count) break;
    ws.push_back(w);
  }
  const systems::magnitude_response response(r);
  std::vector<systems::response_enclosure> enclosures(ws.size());
  response.enclose(ws, kind, enclosures);
  std::vector<bool> exact(ws.size(), false);
  const auto settle = [&](std::size_t i) {
    if (exact[i]) return;
    const long double v = response.at(ws[i], kind);
    enclosures[i] = {v, v, true};
    exact[i] = true;
  };
  // Bounds that some sample's exact value reaches (a NaN, never a bound, drops out).
  long double reached_low = -std::numeric_limits<long double>::infinity();
  long double reached_high = std::numeric_limits<long double>::infinity();
  for (std::size_t i = 0; i < ws.size(); ++i) {
    if (!enclosures[i].proven) settle(i);
    reached_low = std::max(reached_low, enclosures[i].low);
    reached_high = std::min(reached_high, enclosures[i].high);
  }
  extremes e;
  for (std::size_t i = 0; i < ws.size(); ++i) {
    if (enclosures[i].high < reached_low) continue;
    settle(i);
    e.largest = std::max(e.largest, enclosures[i].low);
  }
  for (std::size_t i = 0; i < ws.size(); ++i) {
    if (enclosures[i].low > reached_high) continue;
    settle(i);
    e.smallest = std::min(e.smallest, enclosures[i].low);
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
  const systems::magnitude_response response(r);
  end_frequency_plot(ctx, kernel, completed, 0, attenuation ? "dB" : "",
                     [&] { settle_magnitude_ordinates(ctx.plots.cursor_table, response, kind); });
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

std::vector<magnitude_column> magnitude_curve_columns(const tipo_ficha_filtro& r, systems::response_kind kind,
                                                     const magnitude_scales& scales, int screen_width,
                                                     int screen_height) {
  const int h = screen_height;
  const int last_k = screen_width - 2 * frame_side;
  const frequency_axis axis = frequency_axis_of(r.limf0, r.limf, screen_width);
  const std::vector<frequency_interval> expanded = expanded_intervals(r, kind);
  const std::vector<curve_edge> edges = curve_edges(r, expanded, axis, last_k);
  const long double notch =
      kind == systems::response_kind::attenuation ? static_cast<long double>(r.limaa) + off_the_top : 0.0L;
  struct placing {
    bool notch = false, on_expanded = false, scale_change = false, expanded_after = false;
  };
  const std::size_t count = last_k < 0 ? 0 : static_cast<std::size_t>(last_k + 1);
  std::vector<magnitude_column> columns(count);
  std::vector<placing> places(count);
  std::vector<long double> ws(count);
  auto edge = edges.begin();
  for (std::size_t k = 0; k < count; ++k) {
    const bool at_edge = edge != edges.end() && edge->k == static_cast<int>(k);
    placing& p = places[k];
    ws[k] = at_edge ? edge->w : axis.frequency_at(static_cast<int>(k));
    p.notch = at_edge && edge->notch;
    p.scale_change = at_edge && edge->scale_change;
    p.expanded_after = at_edge && edge->expanded_after;
    p.on_expanded = p.scale_change ? !edge->expanded_after : in_intervals(expanded, ws[k]);
    if (at_edge) ++edge;
  }
  const systems::magnitude_response response(r);
  std::vector<systems::response_enclosure> enclosures(count);
  response.enclose(ws, kind, enclosures);
  for (std::size_t k = 0; k < count; ++k) {
    const placing& p = places[k];
    magnitude_column& c = columns[k];
    c.at = ws[k];
    // value_row is monotone in the value, so rows equal at both ends of an enclosure are the
    // rows of every value inside it.
    const auto rows_of = [&](long double v) {
      return std::pair{row_on(scales, h, v, p.on_expanded), p.scale_change ? row_on(scales, h, v, p.expanded_after) : 0};
    };
    const systems::response_enclosure& e = enclosures[k];
    std::pair<int, int> rows;
    if (!p.notch && e.proven && (rows = rows_of(e.low)) == rows_of(e.high)) {
      c.value = e.low + (e.high - e.low) / 2;
      c.estimated = true;
    } else {
      c.value = p.notch ? notch : response.at(ws[k], kind);
      rows = rows_of(c.value);
    }
    const auto [row, row_after] = rows;
    c.row = row;
    c.row_after = row_after;
    c.on_expanded = p.on_expanded;
    c.scale_change = p.scale_change;
    c.expanded_after = p.expanded_after;
  }
  return columns;
}

bool draw_magnitude_curve(Kernel& kernel, const tipo_ficha_filtro& r, systems::response_kind kind,
                          const magnitude_scales& scales, std::uint8_t colour, std::vector<cursor_point>& table,
                          std::uint16_t pattern) {
  const std::vector<magnitude_column> columns =
      magnitude_curve_columns(r, kind, scales, kernel.state().screen_width, kernel.state().screen_height);
  kernel.state().line_pattern = pattern;
  table.assign(columns.size(), {});
  for (std::size_t k = 0; k < columns.size(); ++k) {
    if (escape_pending(kernel)) return false;
    const magnitude_column& c = columns[k];
    const int x = frame_left + static_cast<int>(k);
    if (k == 0) kernel.move_to(x, c.row);
    else kernel.line_to(x, c.row, colour);
    // The curve goes on from the same point on the new scale.
    if (c.scale_change) kernel.move_to(x, c.row_after);
    table[k] = {c.at / two_pi, c.value};
    if (c.estimated) table[k].unsettled_at = c.at;
  }
  return true;
}

void settle_magnitude_ordinates(std::vector<cursor_point>& table, const systems::magnitude_response& response,
                                systems::response_kind kind) {
  for (cursor_point& p : table) {
    if (!p.unsettled_at) continue;
    p.ordinate = response.at(*p.unsettled_at, kind);
    p.unsettled_at.reset();
  }
}

void attenuation_plot(system_plot_context& ctx) { magnitude_plot(ctx, systems::response_kind::attenuation); }
void modulus_plot(system_plot_context& ctx) { magnitude_plot(ctx, systems::response_kind::modulus); }

}  // namespace graphics
