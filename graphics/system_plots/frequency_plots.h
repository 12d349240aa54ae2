// The four frequency plots of the current system (items 1 to 4 of "Gráficos") and the pieces
// they are made of, for the plots that draw several systems in one frame.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "graphics/graphics_mode.h"
#include "graphics/system_plots/frequency_frame.h"
#include "graphics/system_plots/system_plot_context.h"
#include "systems/design/frequency_response.h"
#include "systems/design/system_record.h"

namespace graphics {

// Each plot: text window and graphics, frame and curve, the cursor offered when the curve
// was drawn to its end (Esc stops it), the text screen back, the limits it filled in
// automatically undefined again, the system-mode screen redrawn.
void attenuation_plot(system_plot_context& ctx);
void modulus_plot(system_plot_context& ctx);
void phase_plot(system_plot_context& ctx);
void group_delay_plot(system_plot_context& ctx);

// The limits an attenuation or modulus plot filled in because they were undefined.
struct automatic_limits {
  bool lima0 = false, limaa = false, limap = false, limma = false, limmp = false;
};
// From the extremes of the response sampled at w0, w0 + (w1 - w0)/100, ... below w1:
// attenuation lima0 = min(0, 1.2 min) to 4 decimals, limaa = 1.2 max (1 when not positive),
// limap = limaa / 5; modulus limmp = 1.2 max (1 when not positive), limma = limmp / 5.
automatic_limits fill_automatic_limits(systems::tipo_ficha_filtro& record, systems::response_kind kind);
// Their undefined markers back: +1 for lima0, -1 for the others.
void forget_automatic_limits(systems::tipo_ficha_filtro& record, const automatic_limits& filled);

// The two value scales of an attenuation or modulus plot, each spanning the frame's height.
struct magnitude_scales {
  long double expanded_factor = 1, expanded_base = 0;  // pixels per unit, bottom value
  long double full_factor = 1, full_base = 0;
  value_scale expanded, full;  // for the labels
};
// The rows of values on the expanded and the full scale.
class magnitude_rows {
 public:
  magnitude_rows(const magnitude_scales& s, int screen_height)
      : expanded_(screen_height, s.expanded_factor, s.expanded_base),
        full_(screen_height, s.full_factor, s.full_base) {}
  int row(long double v, bool expanded) const { return expanded ? expanded_.row(v) : full_.row(v); }

 private:
  value_rows expanded_, full_;
};
// Systems given directly and comparisons use an expanded scale five times coarser. Nothing
// when the limits leave a scale empty (a top of 0 or less).
std::optional<magnitude_scales> magnitude_scales_of(const systems::tipo_ficha_filtro& record, systems::response_kind kind,
                                                    bool coarse, int screen_height);

// The frame with both scales (the expanded one left on the attenuation plot, right on the
// modulus plot, swapped for a high-pass filter), the "dB" units and the 0 dB line; the clip
// rectangle is the inside of the frame afterwards.
void draw_magnitude_frame(Kernel& kernel, const systems::tipo_ficha_filtro& record, systems::response_kind kind,
                          const magnitude_scales& scales, const system_plot_colours& colours);

// The curve of one system, column 50 .. W - 50, in `colour` with the line pattern (whose gaps
// take the kernel's gap colour), each point on the scale of the stretch it lies in; fills
// `table` (one entry per column, estimated ordinates unsettled). False when an Esc stopped it.
bool draw_magnitude_curve(Kernel& kernel, const systems::tipo_ficha_filtro& record, systems::response_kind kind,
                          const magnitude_scales& scales, std::uint8_t colour, std::vector<cursor_point>& table,
                          std::uint16_t pattern = solid_line);

// One column of a magnitude curve: its frequency, its row on its scale and, where the scale
// changes, the row the curve goes on from on the other. Where the rows were certain from the
// response's enclosure the value is only the enclosure's middle (estimated);
// magnitude_response::at gives it exactly.
struct magnitude_column {
  long double at = 0;
  long double value = 0;
  bool estimated = false;
  bool on_expanded = false;
  int row = 0;
  bool scale_change = false;
  bool expanded_after = false;
  int row_after = 0;
};
// The columns 50 .. W - 50 of draw_magnitude_curve.
std::vector<magnitude_column> magnitude_curve_columns(const systems::tipo_ficha_filtro& record,
                                                     systems::response_kind kind, const magnitude_scales& scales,
                                                     int screen_width, int screen_height);
// The exact ordinates of the table's estimated entries, before a cursor shows them.
void settle_magnitude_ordinates(std::vector<cursor_point>& table, const systems::magnitude_response& response,
                                systems::response_kind kind);

// Extremes of the group delay sampled as the automatic limits are (infinite values left out).
struct delay_extremes {
  long double largest = 0;
  long double smallest = 0;
};
delay_extremes group_delay_extremes(const systems::tipo_ficha_filtro& record);

// The group delay's own value scale: s pixels per sample and the row of 0, from the extremes
// widened by a fifth and half a sample.
struct delay_scale {
  long double s = 1;
  int zero = 0;
};
delay_scale group_delay_scale(const delay_extremes& extremes, int screen_height);
// Its rows, labels and ticks, the frame with offset 8 and "muestras"; the clip rectangle is
// the inside of the frame afterwards.
void draw_group_delay_frame(Kernel& kernel, const systems::tipo_ficha_filtro& record, const delay_scale& scale,
                            const system_plot_colours& colours);
// "Max. : ... muestras   Min. : ... muestras", written at (56, 1).
std::string delay_extremes_line(const delay_extremes& extremes);
// The curve, as draw_magnitude_curve draws its own.
bool draw_group_delay_curve(Kernel& kernel, const systems::tipo_ficha_filtro& record, const delay_scale& scale,
                            std::uint8_t colour, std::vector<cursor_point>& table, std::uint16_t pattern = solid_line);

// The phase frame (-180 .. 180 degrees left, -pi .. pi right, "grados" and "rad"), the clip
// rectangle inside it afterwards; and the curve, as draw_magnitude_curve draws its own.
void draw_phase_frame(Kernel& kernel, const systems::tipo_ficha_filtro& record, const system_plot_colours& colours);
bool draw_phase_curve(Kernel& kernel, const systems::tipo_ficha_filtro& record, std::uint8_t colour,
                      std::vector<cursor_point>& table, std::uint16_t pattern = solid_line);

}  // namespace graphics
