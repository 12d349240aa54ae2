/*
 * Runs the chosen menu item on the current system. The limits form and the two settings items are
 * handled first and need no computed system. For the rest, graphics_command looks up the command
 * in a table, lets plot_refusal check the record, and shows its message instead of plotting when
 * it objects. The curve colour is stored in the shared plot state before the command runs, because
 * opening the plot reads it from there.
 */
#include <array>

#include "graphics/system_plots/frequency_plots.h"
#include "graphics/system_plots/impulse_response_plot.h"
#include "graphics/system_plots/pole_zero_plot.h"
#include "graphics/system_plots/system_comparison.h"
#include "graphics/system_plots/system_graphics.h"

namespace graphics {
namespace {

using systems::tipo_ficha_filtro;

constexpr long double nyquist = 0.5L;
constexpr std::int32_t last_response_index = 512;

using plot_command = void (*)(system_plot_context&);

// The command of each item 1..7.
constexpr std::array<plot_command, 7> plot_commands{
    attenuation_plot,      modulus_plot,   phase_plot,      group_delay_plot,
    impulse_response_plot, pole_zero_plot, compare_systems,
};

plot_command command_of(int item) {
  if (item < 1 || item > static_cast<int>(plot_commands.size())) return nullptr;
  return plot_commands[static_cast<std::size_t>(item - 1)];
}

}  // namespace

std::optional<ui::message> plot_refusal(const tipo_ficha_filtro& r, int item) {
  // The comparison, item 7, gets no check here, so it can start without a computed current system.
  if (item < item_attenuation || item > item_pole_zero) return std::nullopt;
  if (r.ok != 1) return ui::message::no_system_data;
  const long double f0 = r.limf0, f1 = r.limf;
  bool limits_hold = true;
  switch (item) {
    case item_attenuation:
    case item_modulus: limits_hold = 0 <= f0 && f0 < f1 && f1 <= nyquist; break;
    case item_phase:
    case item_group_delay: limits_hold = 0 <= f0 && f0 < f1; break;
    case item_impulse_response: {
      // An undefined start is 0 and an undefined end at most 512, so a range must fit before them.
      const std::int32_t first = r.Rpta_Imp_Ini, last = r.Rpta_Imp_Fin;
      // With both ends undefined the range is 0..512 and holds. A start of 512 with an undefined
      // end gives 512 < 512 and is refused.
      const std::int32_t shown_first = first < 0 ? 0 : first, shown_last = last < 0 ? last_response_index : last;
      limits_hold = shown_first < shown_last && first <= last_response_index && last <= last_response_index;
      break;
    }
    default: break;
  }
  if (!limits_hold) return ui::message::incorrect_limits;
  return std::nullopt;
}

void graphics_command(system_plot_context& ctx, int item) {
  if (item == item_limits) {
    system_limits_form(ctx);
    return;
  }
  if (item == item_card || item == item_printer) {
    // The shell's handler is optional; without one the item does nothing.
    if (ctx.settings_item) ctx.settings_item(item);
    return;
  }
  const plot_command command = command_of(item);
  if (command == nullptr) return;
  const tipo_ficha_filtro& r = ctx.sys.current;
  if (const std::optional<ui::message> refusal = plot_refusal(r, item)) {
    ui::show_message(ctx.tk, *refusal);
    return;
  }
  const bool designed_curve = (item == item_attenuation || item == item_modulus) && systems::is_designed_filter(r.datos);
  // Set on every run, so a 4 left by an earlier attenuation plot does not carry over to a phase
  // plot.
  ctx.plots.colours.curve_colour = designed_curve ? 4 : 1;
  command(ctx);
}

}  // namespace graphics
