// The "Gráficos" menu of system mode: the dispatcher of its items and the plot limits form.
#pragma once

#include <optional>

#include "graphics/system_plots/system_plot_context.h"
#include "systems/design/system_record.h"
#include "ui/messages.h"

namespace graphics {

// Items of the "Gráficos" menu.
enum graficos_item : int {
  item_attenuation = 1,
  item_modulus = 2,
  item_phase = 3,
  item_group_delay = 4,
  item_impulse_response = 5,
  item_pole_zero = 6,
  item_compare = 7,
  item_limits = 8,
  item_card = 9,
  item_printer = 10,
};

// Why item 1..6 cannot be drawn for the record: "Datos incorrectos o no existe sistema"
// without a computed system, "Límites incorrectos o secuencia indefinida" when its limits do
// not hold (items 1 and 2: 0 <= limf0 < limf <= 0.5; 3 and 4: 0 <= limf0 < limf; 5:
// Rpta_Imp_Ini < Rpta_Imp_Fin, an undefined start counting as 0 and an undefined end as 512,
// neither above 512). Nothing for the other items.
std::optional<ui::message> plot_refusal(const systems::tipo_ficha_filtro& record, int item);

// Runs the item: the checks above (their message, and nothing else), the curve colour (4 for
// the attenuation and modulus of a designed filter, else 1), the plot. Items 9 and 10 go to
// ctx.settings_item. An item without a command does nothing.
void graphics_command(system_plot_context& ctx, int item);

// Item 8: the ten plot limits of the current system at (50, 3); Space accepts (an empty field
// stores its undefined marker, +1 for lima0, -1 for the others), Esc keeps all ten as they were.
void system_limits_form(system_plot_context& ctx);

}  // namespace graphics
