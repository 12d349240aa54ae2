// "Comparar sistemas" (item 7 of "Gráficos"): two to four saved systems, the designs, read
// into the combination store and drawn together by items 1 to 6 of a menu of their own, each
// design in its style (system_comparison_styles.h).
#pragma once

#include <span>
#include <string>

#include "graphics/system_plots/system_plot_context.h"
#include "systems/design/system_record.h"

namespace graphics {

// The whole command: the number of designs, the picks (Esc in one puts everything back and
// ends), the menu loop, and on leaving the error beep, the flag cleared, the current system
// as it was before and the mode screen drawn again.
void compare_systems(system_plot_context& ctx);

// " | " between the file names (the names without their folders and padding blanks), cut to
// the 60 characters of nombre.
std::string design_name_list(std::span<const systems::tipo_ficha_filtro> designs);

// The comparison's limits: every design and `current` take the widest of each plot limit of
// the designs (the smallest lower limit, the largest upper one; undefined limits take part
// with their markers, so an undefined lower frequency or first index, which stand for the
// widest, win, and a defined upper limit wins over an undefined one).
void combine_design_limits(std::span<systems::tipo_ficha_filtro> designs, systems::tipo_ficha_filtro& current);
// After the limits form: the limits the user gave `current` hold for every design.
void apply_comparison_limits(const systems::tipo_ficha_filtro& current, std::span<systems::tipo_ficha_filtro> designs);

// Items 1..6 for the designs (the checks of graphics_command made on ctx.sys.current first,
// with their messages): one frame, each design's curve, stems or markers in its style, no
// cursor, a key ends the plot. Automatic limits are found over all designs and forgotten
// afterwards.
void plot_designs(system_plot_context& ctx, int item, std::span<systems::tipo_ficha_filtro> designs);

}  // namespace graphics
