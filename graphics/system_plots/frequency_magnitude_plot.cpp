// Items 1 and 2: attenuation and modulus against frequency, on two value scales.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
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
// Ratio between the full and the expanded scale when limits are automatic, and the factor that
// undoes it when the coarse scale is asked for.
constexpr long double expanded_share = 5;
constexpr int sample_count = 100;
constexpr long double two_pi = 2 * std::numbers::pi_v<long double>;

long double to_4_decimals(long double x) { return std::round(x * 10000) / 10000; }

// Reversed starting values: without samples they remain, and the limits derived from them fall
// back to 0 or 1.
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
  // The upper limit is excluded; the bound on k stops the loop if rounding keeps w below w1.
  for (int k = 0;; ++k) {
    const long double w = w0 + k * step;
    if (!(w < w1) || k > sample_count) break;
    ws.push_back(w);
  }
  const systems::magnitude_response response(r);
  std::vector<systems::response_enclosure> enclosures(ws.size());
  response.enclose(ws, kind, enclosures);
  std::vector<long double> exact(ws.size());
  std::vector<bool> known(ws.size(), false);
  // Evaluates the exact response at most once per sample, as both searches and unproven enclosures
  // may ask for it.
  const auto value = [&](std::size_t i) {
    if (!known[i]) exact[i] = response.at(ws[i], kind), known[i] = true;
    return exact[i];
  };
  // An unproven enclosure bounds nothing, so the exact value serves as both its ends.
  const auto low = [&](std::size_t i) { return enclosures[i].proven ? enclosures[i].low : value(i); };
  const auto high = [&](std::size_t i) { return enclosures[i].proven ? enclosures[i].high : value(i); };
  // Bounds that some sample's exact value reaches (a NaN, never a bound, drops out).
  long double reached_low = -std::numeric_limits<long double>::infinity();
  long double reached_high = std::numeric_limits<long double>::infinity();
  // For enclosures 1 .. 2, 4 .. 6 and 5 .. 7, reached_low is 5 and reached_high is 2. Only the
  // last two are then evaluated for the largest value and only the first for the smallest.
  for (std::size_t i = 0; i < ws.size(); ++i) {
    reached_low = std::max(reached_low, low(i));
    reached_high = std::min(reached_high, high(i));
  }
  extremes e;
  for (std::size_t i = 0; i < ws.size(); ++i)
    if (!(high(i) < reached_low)) e.largest = std::max(e.largest, value(i));
  for (std::size_t i = 0; i < ws.size(); ++i)
    if (!(low(i) > reached_high)) e.smallest = std::min(e.smallest, value(i));
  return e;
}

// Automatic limits are written into the current system for the duration of the plot, so each way
// out has to call forget_automatic_limits; otherwise the next plot would take them for limits set
// by the user.
void magnitude_plot(system_plot_context& ctx, systems::response_kind kind) {
  tipo_ficha_filtro& r = ctx.sys.current;
  const automatic_limits filled = fill_automatic_limits(r, kind);
  // The height comes from the card's settings because the screen is not open yet: unusable limits
  // are reported without entering the plot.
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
  // In a comparison the tolerance scheme is left out.
  if (!ctx.comparing) {
    const frequency_axis axis = frequency_axis_of(r.limf0, r.limf, w);
    const std::vector<frequency_interval> expanded = expanded_intervals(r, kind);
    draw_tolerance_scheme(
        kernel, tolerance_bands(r), kind, axis, w - 2 * frame_side,
        [&, rows = magnitude_rows(*scales, h)](long double v, long double at) {
          // Takes the scale in force at that frequency, so the tolerance scheme changes scale
          // where the curve does.
          return rows.row(v, in_intervals(expanded, at));
        },
        colours);
  }
  const bool completed = draw_magnitude_curve(kernel, r, kind, *scales, colours.curve_colour, ctx.plots.cursor_table);
  const systems::magnitude_response response(r);
  // The exact ordinates are left to a callback, so drawing does not wait for them. It captures the
  // response and the table by reference, which is sound only while this call runs.
  end_frequency_plot(ctx, kernel, completed, 0, attenuation ? "dB" : "",
                     [&] { settle_magnitude_ordinates(ctx.plots.cursor_table, response, kind); });
  // Comes after the end of the plot, so that the system still holds the drawn limits until then.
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
  // With a base of 0 the zero line would coincide with the frame's bottom edge.
  if (static_cast<long double>(r.lima0) < 0) {
    const int zero = magnitude_rows(scales, h).row(0, false);
    draw_grid_line(kernel, frame_left, zero, w - frame_side, zero, colours.grid, zero_decibel_pattern);
  }
}

// Replaces limits marked as automatic by sampled ones and reports which it changed. A positive
// lima0 or a negative value in the others is the mark; 0 is taken as given and, for an upper
// limit, is later refused by magnitude_scales_of.
automatic_limits fill_automatic_limits(tipo_ficha_filtro& r, systems::response_kind kind) {
  automatic_limits filled;
  if (kind == systems::response_kind::attenuation) {
    filled = {static_cast<long double>(r.lima0) > 0, static_cast<long double>(r.limaa) < 0,
              static_cast<long double>(r.limap) < 0, false, false};
    // Sampling the response is the costly part and is skipped when nothing is automatic.
    if (!filled.lima0 && !filled.limaa && !filled.limap) return filled;
    const extremes e = sampled_response(r, kind);
    // The base is at most 0, as the scales require: a smallest value of -2 gives -2.4, a positive
    // one gives 0.
    if (filled.lima0) r.lima0 = to_4_decimals(std::min(0.0L, margin * e.smallest));
    if (filled.limaa) r.limaa = margin * e.largest > 0 ? margin * e.largest : 1.0L;
    // Must follow limaa, which may itself have just been filled: 60 gives 12.
    if (filled.limap) r.limap = static_cast<long double>(r.limaa) / expanded_share;
    return filled;
  }
  filled.limmp = static_cast<long double>(r.limmp) < 0;
  filled.limma = static_cast<long double>(r.limma) < 0;
  if (!filled.limmp && !filled.limma) return filled;
  const extremes e = sampled_response(r, kind);
  // A response with no positive sample would give an empty scale, so the top becomes 1.
  if (filled.limmp) r.limmp = margin * e.largest > 0 ? margin * e.largest : 1.0L;
  if (filled.limma) r.limma = static_cast<long double>(r.limmp) / expanded_share;
  return filled;
}

// Puts back the marks that fill_automatic_limits recognises, not the exact former numbers: a limit
// of -5 returns as -1, which means the same.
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
  // The coarse choice stretches the expanded scale fivefold. With automatic limits this makes it
  // equal to the full one: 60 / 5 * 5 = 60.
  const long double share = coarse ? expanded_share : 1;
  magnitude_scales s;
  if (kind == systems::response_kind::attenuation) {
    const long double base = r.lima0, top = r.limaa, p = share * static_cast<long double>(r.limap);
    // These conditions keep both divisors below positive. Written as a negation, the test also
    // refuses NaN limits.
    if (!(p > 0 && top > 0) || base > 0) return std::nullopt;
    s.expanded_base = base;
    s.expanded_factor = span / (p - base);
    // The bases are in the ratio of the tops, so 0 dB falls on the same row of both scales. Base
    // -1, p = 4 and top 40 give a full base of -10: zero lies 1/5 up one scale and 10/50 up the
    // other, 88 rows above the bottom at height 480.
    s.full_base = base * top / p;
    s.full_factor = span / (top - s.full_base);
    s.expanded = {base, p, scale_labels::expanded, label_format::fixed};
    s.full = {s.full_base, top, scale_labels::plain, label_format::fixed};
    return s;
  }
  const long double top = r.limmp, p = share * static_cast<long double>(r.limma);
  if (!(p > 0 && top > 0)) return std::nullopt;
  // A modulus starts at 0 on both scales, so the bases keep their defaults and only the factors
  // differ.
  s.expanded_factor = span / p;
  s.full_factor = span / top;
  s.expanded = {0, p, scale_labels::expanded, label_format::fixed};
  s.full = {0, top, scale_labels::plain, label_format::fixed};
  return s;
}

void attenuation_plot(system_plot_context& ctx) { magnitude_plot(ctx, systems::response_kind::attenuation); }
void modulus_plot(system_plot_context& ctx) { magnitude_plot(ctx, systems::response_kind::modulus); }

}  // namespace graphics
