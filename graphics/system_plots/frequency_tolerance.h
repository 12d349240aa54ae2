// The tolerance scheme of a designed filter over its attenuation or modulus plot: one piece
// per region of the specification.
//
// Geometry: a passband is the box of the values allowed there, drawn in colour_1: its lower
// and upper bound across the band's columns and two upright sides joining them at the band
// edges. IIR designs allow 0 .. Ap dB; FIR designs the symmetric ripple 1 - d .. 1 + d of
// the modulus with (1 - d) / (1 + d) = 10^(-Ap/20); a differentiator's bounds follow its
// wanted modulus w / pi. A stopband is a line at the required attenuation Aa (modulus
// 10^(-Aa/20)) across its columns, in colour_2, hatched every 8 columns with short slanted
// strokes on its forbidden side (below on the attenuation plot, above on the modulus plot).
// Transition bands carry nothing. Every piece is drawn on the scale its region's curve uses.
#pragma once

#include <functional>
#include <vector>

#include "graphics/graphics_mode.h"
#include "graphics/system_plots/frequency_frame.h"
#include "graphics/system_plots/system_plot_context.h"
#include "systems/design/frequency_response.h"
#include "systems/design/system_record.h"

namespace graphics {

struct tolerance_band {
  long double low = 0;  // rad
  long double high = 0;
  bool passband = false;
  // Bounds of the modulus: a passband between lower and upper (times w / pi for a
  // differentiator), a stopband below upper.
  long double lower = 0;
  long double upper = 1;
  bool proportional = false;
};

// The regions of the record's specification whose edges and attenuations are defined (the
// fields a save would keep); none for a system given directly.
std::vector<tolerance_band> tolerance_bands(const systems::tipo_ficha_filtro& record);

// The row of a plotted value (dB or modulus) at frequency w, on the scale the curve uses there.
using value_row_at = std::function<int(long double value, long double w)>;

void draw_tolerance_scheme(Kernel& kernel, const std::vector<tolerance_band>& bands, systems::response_kind kind,
                           const frequency_axis& axis, int last_k, const value_row_at& row_of,
                           const system_plot_colours& colours);

}  // namespace graphics
