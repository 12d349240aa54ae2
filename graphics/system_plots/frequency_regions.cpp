/*
 * Decides which frequency stretches of a designed filter are drawn on the expanded scale, then
 * turns their borders and the unit-circle zeros into plot columns. The two steps chain: the list
 * built by expanded_intervals is what curve_edges expects as its expanded argument, and
 * in_intervals tests single frequencies against the same list. Nothing is stored between calls, so
 * a change in the record needs both steps again.
 */
#include "graphics/system_plots/frequency_regions.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "systems/design/iir_types.h"

namespace graphics {
namespace {

using namespace systems;

constexpr long double pi = std::numbers::pi_v<long double>;
// A zero stored within this of the unit circle lies on it (the 6-byte real's precision).
constexpr long double on_circle = 1e-9L;

// Undefined edges are stored as negative values, so an edge at 0 still counts as defined.
bool defined(long double edge) { return edge >= 0; }

// The stretches a standard type's curve shows as its passband, split at `first` and `second`.
std::vector<frequency_interval> standard_passbands(std::uint8_t tipo, long double first, long double second) {
  switch (tipo) {
    case tipo_paso_bajo:
      if (defined(first)) return {{0, first}};
      break;
    case tipo_paso_alto:
      if (defined(first)) return {{first, pi}};
      break;
    case tipo_paso_banda:
      if (defined(first) && defined(second)) return {{first, second}};
      break;
    case tipo_elimina_banda:
      if (defined(first) && defined(second)) return {{0, first}, {second, pi}};
      break;
    default: break;
  }
  return {};
}

// Needs its input in ascending order. Touching or overlapping stretches leave no empty gap because
// `from` never moves back: {0, 1} and {2, pi} give just {1, 2}.
std::vector<frequency_interval> complement(const std::vector<frequency_interval>& inside) {
  std::vector<frequency_interval> outside;
  long double from = 0;
  for (const frequency_interval& i : inside) {
    if (i.low > from) outside.push_back({from, i.low});
    from = std::max(from, i.high);
  }
  if (from < pi) outside.push_back({from, pi});
  return outside;
}

}  // namespace

std::vector<frequency_interval> expanded_intervals(const tipo_ficha_filtro& r, systems::response_kind kind) {
  if (!is_designed_filter(r.datos)) return {};
  if (is_standard_type(r.tipo)) {
    const iir_specification s = specification_of(r);
    const bool stopband_edges = r.datos == datos_orden_y_atenuada;
    const std::vector<frequency_interval> passbands =
        standard_passbands(r.tipo, stopband_edges ? s.wa1 : s.wp1, stopband_edges ? s.wa2 : s.wp2);
    // An empty list must return here: complement would turn it into 0 .. pi and put the whole
    // modulus curve on the expanded scale.
    if (kind == systems::response_kind::attenuation || passbands.empty()) return passbands;
    return complement(passbands);
  }
  if (!uses_band_table(r.tipo)) return {};
  std::vector<frequency_interval> bands;
  const std::uint8_t wanted = kind == systems::response_kind::attenuation ? 0 : 1;
  if (kind == systems::response_kind::attenuation && r.tipo == tipo_derivador) return bands;
  for (std::size_t b = 0; b < band_count(r); ++b) {
    const tipo_banda& band = r.bandesp[b];
    if (band.kind == wanted) bands.push_back({band.wci, band.wcs});
  }
  // The record may hold its bands in any order; sorting makes the lowest stretch the first to
  // claim a column in curve_edges.
  std::sort(bands.begin(), bands.end(), [](const auto& x, const auto& y) { return x.low < y.low; });
  return bands;
}

bool in_intervals(const std::vector<frequency_interval>& intervals, long double w) {
  return std::any_of(intervals.begin(), intervals.end(), [w](const frequency_interval& i) { return i.contains(w); });
}

std::vector<curve_edge> curve_edges(const tipo_ficha_filtro& r, const std::vector<frequency_interval>& expanded,
                                    const frequency_axis& axis, int last_k) {
  std::map<int, curve_edge> by_column;
  // Half a pixel in radians, the distance at which both sides of an edge are probed.
  const long double half_column = 0.5L / axis.px_per_rad;
  const auto within = [&](long double w) { return w >= axis.w0 && w <= axis.w1; };
  for (const frequency_interval& i : expanded)
    for (const long double e : {i.low, i.high}) {
      if (!within(e)) continue;
      // Two expanded bands that meet are inside on both sides, so their common edge is no scale
      // change. A stretch narrower than half a column is outside on both sides and is dropped too.
      const bool before = in_intervals(expanded, e - half_column), after = in_intervals(expanded, e + half_column);
      const int k = axis.column_of(e);
      if (before == after || k < 0 || k > last_k) continue;
      // The first scale change found in a column stays; later ones there are ignored.
      by_column.try_emplace(k, curve_edge{k, e, true, after, false});
    }
  for (std::size_t i = 0; i < zero_count(r); ++i) {
    const common::xcomplex z = common::widen(r.ceros[i]);
    if (std::fabs(common::c_modulus(z) - 1) > on_circle) continue;
    const long double w = common::c_argument(z);
    const int k = axis.column_of(w);
    if (!within(w) || k < 0 || k > last_k) continue;
    // Reuses a scale change already in this column: its scale_change and expanded_after flags
    // survive, while the frequency moves to that of the zero.
    curve_edge& edge = by_column[k];
    edge.k = k;
    edge.w = w;
    edge.notch = true;
  }
  std::vector<curve_edge> edges;
  for (const auto& [k, edge] : by_column) edges.push_back(edge);
  return edges;
}

}  // namespace graphics
