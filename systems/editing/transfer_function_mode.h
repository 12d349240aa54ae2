// Transfer-function mode: the system handled as H(z) rather than as a filter specification.
// Entered from "Datos", item 5 "Función de transferencia"; its own "Datos" list holds the six
// commands below. The specification is kept aside meanwhile, to come back to.
#pragma once

#include "systems/system_context.h"

namespace systems {

// The current system becomes the saved specification and is then edited as a transfer
// function: datos 3, tipo 7, aproximacion 5, limap and limma above 0 at 2/10 of themselves;
// the system bar is rebuilt for it (order undetermined, and H(z) = 1 when no valid system
// was designed).
void enter_transfer_function_mode(system_context& ctx);

// "Volver a especificaciones": the saved specification back over the current system, and
// the bar of its type.
void return_to_specification(system_context& ctx);

// Items 1 to 6 of the transfer-function "Datos" list: 1 "Volver a especificaciones",
// 2 "Editar ceros y polos", 3 "Editar coeficientes", 4 "Sistema inverso", 5 "Conexión en
// cascada", 6 "Conexión en paralelo". Other items do nothing.
void transfer_function_command(system_context& ctx, int item);

}  // namespace systems
