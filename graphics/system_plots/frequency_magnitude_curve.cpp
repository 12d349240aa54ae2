// The curve of the attenuation and modulus plots: its columns' rows from the response's
// enclosures, the exact response only where a row is not certain from them.
#include <numbers>
#include <tuple>
#include <utility>
#include <vector>

#include "graphics/system_plots/frequency_plots.h"
#include "graphics/system_plots/frequency_regions.h"
#include "graphics/system_plots/system_plot_screen.h"

namespace graphics {
namespace {

using systems::tipo_ficha_filtro;

constexpr long double off_the_top = 10;
constexpr long double two_pi = 2 * std::numbers::pi_v<long double>;

}  // namespace

// Works in two passes: the first fixes each column's frequency and scale, the second finds its
// value and rows. This lets the response be enclosed for all columns in one call.
std::vector<magnitude_column> magnitude_curve_columns(const tipo_ficha_filtro& r, systems::response_kind kind,
                                                     const magnitude_scales& scales, int screen_width,
                                                     int screen_height) {
  const int h = screen_height;
  const int last_k = screen_width - 2 * frame_side;
  const frequency_axis axis = frequency_axis_of(r.limf0, r.limf, screen_width);
  const std::vector<frequency_interval> expanded = expanded_intervals(r, kind);
  const std::vector<curve_edge> edges = curve_edges(r, expanded, axis, last_k);
  // Attenuation at a notch is drawn 10 above the full scale's top, so the curve leaves through the
  // frame's upper edge; the modulus there is 0.
  const long double notch =
      kind == systems::response_kind::attenuation ? static_cast<long double>(r.limaa) + off_the_top : 0.0L;
  // A screen narrower than both side margins gives no columns.
  const std::size_t count = last_k < 0 ? 0 : static_cast<std::size_t>(last_k + 1);
  std::vector<magnitude_column> columns(count);
  std::vector<bool> notches(count);
  std::vector<long double> ws(count);
  // Walks along the edges in step with the columns, so they must be in ascending order with no
  // column repeated: an edge that is passed over would hold back those after it.
  auto edge = edges.begin();
  for (std::size_t k = 0; k < count; ++k) {
    const bool at_edge = edge != edges.end() && edge->k == static_cast<int>(k);
    magnitude_column& c = columns[k];
    // An edge's column takes the edge's exact frequency, which may fall between two columns of the
    // regular axis.
    c.at = ws[k] = at_edge ? edge->w : axis.frequency_at(static_cast<int>(k));
    notches[k] = at_edge && edge->notch;
    c.scale_change = at_edge && edge->scale_change;
    c.expanded_after = at_edge && edge->expanded_after;
    // At a change of scale the line arrives on the old scale, the opposite of the one that
    // follows.
    c.on_expanded = c.scale_change ? !edge->expanded_after : in_intervals(expanded, c.at);
    if (at_edge) ++edge;
  }
  const systems::magnitude_response response(r);
  const magnitude_rows rows_on(scales, h);
  std::vector<systems::response_enclosure> enclosures(count);
  response.enclose(ws, kind, enclosures);
  for (std::size_t k = 0; k < count; ++k) {
    magnitude_column& c = columns[k];
    // value_row is monotone in the value, so rows equal at both ends of an enclosure are the
    // rows of every value inside it.
    const auto rows_of = [&](long double v) {
      return std::pair{rows_on.row(v, c.on_expanded), c.scale_change ? rows_on.row(v, c.expanded_after) : 0};
    };
    const systems::response_enclosure& e = enclosures[k];
    std::pair<int, int> rows;
    // The rows on both scales must agree where the scale changes. With 8.8 pixels per unit from 0
    // at height 480, the bounds 3.10 and 3.12 both round to 27 pixels, row 433, so the midpoint
    // 3.11 is kept without an exact evaluation.
    if (!notches[k] && e.proven && (rows = rows_of(e.low)) == rows_of(e.high)) {
      c.value = e.low + (e.high - e.low) / 2;
      c.estimated = true;
    } else {
      c.value = notches[k] ? notch : response.at(c.at, kind);
      rows = rows_of(c.value);
    }
    std::tie(c.row, c.row_after) = rows;
  }
  return columns;
}

// The columns are complete before the first line is drawn, so an escape interrupts only the
// drawing. It returns false and leaves the later table entries empty.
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
    // Keeps the angular frequency itself, so the exact value is later taken at the same point,
    // without a round trip through the division by two pi.
    if (c.estimated) table[k].unsettled_at = c.at;
  }
  return true;
}

// Replaces estimated ordinates by exact ones. The response and kind must be those the curve was
// drawn from. Settled entries lose their mark, so a second call computes nothing.
void settle_magnitude_ordinates(std::vector<cursor_point>& table, const systems::magnitude_response& response,
                                systems::response_kind kind) {
  for (cursor_point& p : table) {
    if (!p.unsettled_at) continue;
    p.ordinate = response.at(*p.unsettled_at, kind);
    p.unsettled_at.reset();
  }
}

}  // namespace graphics
