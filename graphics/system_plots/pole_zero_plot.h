// Item 6 of "Gráficos": the poles (crosses) and zeros (circles) of the current system in the
// z-plane with the unit circle, then the radius-vector cursor; and the same markers of several
// designs while comparing.
#pragma once

#include <span>

#include "graphics/system_plots/plot_cursor.h"
#include "graphics/system_plots/system_plot_context.h"
#include "systems/design/system_record.h"

namespace graphics {

// The semi-axis R, half the diagram's height (its half width is 4R/3): semieje when it is
// defined (>= 0), else 6/5 of the largest of 3/4 |Re r| and |Im r| over the roots of every
// system; 1 when that is 0.
long double semi_axis_of(const systems::tipo_ficha_filtro& limits,
                         std::span<const systems::tipo_ficha_filtro* const> systems);

// y_scale = (H - 40) / 2R and x_scale = 3 (W - 100) / 8R pixels per unit, the origin at
// (W div 2 + 16, H div 2).
pole_zero_geometry pole_zero_geometry_of(long double semi_axis, int screen_width, int screen_height);

void pole_zero_plot(system_plot_context& ctx);

// Frame, axes, unit circle and the markers of every system, R from `limits` and all roots;
// while comparing each system's markers in its design's style, no cursor, a key ends it.
void plot_poles_and_zeros(system_plot_context& ctx, const systems::tipo_ficha_filtro& limits,
                          std::span<const systems::tipo_ficha_filtro* const> systems);

}  // namespace graphics
