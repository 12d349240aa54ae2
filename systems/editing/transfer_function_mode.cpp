/*
 * Switches the current system between its filter specification and its handling as a transfer
 * function, and sends the menu items of that mode to their commands.
 */
#include "systems/editing/transfer_function_mode.h"

#include "systems/design/system_combination.h"
#include "systems/editing/coefficient_editor.h"
#include "systems/editing/root_editor.h"
#include "systems/editing/system_combination_commands.h"
#include "systems/editing/transfer_function_inverse.h"

namespace systems {

void enter_transfer_function_mode(system_context& ctx) {
  tipo_ficha_filtro& r = ctx.sys.current;
  // The copy must precede the assignments below, which overwrite fields of the specification;
  // return_to_specification relies on it.
  ctx.sys.saved_spec = r;
  r.datos = datos_ceros_y_polos;
  r.tipo = tipo_funcion_transferencia;
  r.aproximacion = aprox_funcion_transferencia;
  scale_passband_limits(r);
  ctx.rebuild_system_bar(tipo_funcion_transferencia, false);
}

void return_to_specification(system_context& ctx) {
  // The whole record is replaced, so edits, inversions and connections made in the mode are
  // dropped.
  ctx.sys.current = ctx.sys.saved_spec;
  ctx.rebuild_system_bar(ctx.sys.current.tipo, false);
}

void transfer_function_command(system_context& ctx, int item) {
  switch (item) {
    case 1: return_to_specification(ctx); break;
    case 2: edit_zeros_and_poles(ctx); break;
    case 3: edit_coefficients(ctx); break;
    case 4: inverse_system(ctx); break;
    case 5: cascade_connection(ctx); break;
    case 6: parallel_connection(ctx); break;
    default: break;
  }
}

}  // namespace systems
