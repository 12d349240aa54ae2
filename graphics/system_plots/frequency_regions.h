// Where the attenuation and modulus curves of a designed filter change scale: the stretches
// drawn on the expanded scale and the columns where the curve leaves one scale for the other,
// and the columns of the zeros on the unit circle.
//
// Standard types split the range at the passband edges (datos 0, 1 and 5) or at the stopband
// edges (datos 2): the attenuation's passband stretches are expanded, the modulus' other
// stretches. Band-table types (multiband, Hilbert, differentiator) expand the attenuation in
// their passbands and the modulus in their stopbands, except that a differentiator's
// attenuation stays on the full scale (its wanted response is not flat, the expanded scale
// would cut it off). Systems given directly have no stretches.
#pragma once

#include <vector>

#include "graphics/system_plots/frequency_frame.h"
#include "systems/design/frequency_response.h"
#include "systems/design/system_record.h"

namespace graphics {

struct frequency_interval {
  long double low = 0;  // rad
  long double high = 0;
  bool contains(long double w) const { return w >= low && w <= high; }
};

std::vector<frequency_interval> expanded_intervals(const systems::tipo_ficha_filtro& record, systems::response_kind kind);
bool in_intervals(const std::vector<frequency_interval>& intervals, long double w);

// A column where the curve is evaluated at a frequency of its own: a scale change (the
// curve ends there on the old scale and goes on from the new one) or a zero on the unit
// circle (the notch: infinite attenuation, modulus 0).
struct curve_edge {
  int k = 0;                 // column 50 + k
  long double w = 0;         // the edge's own frequency
  bool scale_change = false;
  bool expanded_after = false;
  bool notch = false;
};

// The edges within the plotted range, in column order (a column holds at most one edge;
// a notch wins over a scale change there).
std::vector<curve_edge> curve_edges(const systems::tipo_ficha_filtro& record, const std::vector<frequency_interval>& expanded,
                                    const frequency_axis& axis, int last_k);

}  // namespace graphics
