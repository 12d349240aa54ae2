// The commands of filter specification: the "Tipo" and "IIR:aprox" columns of the system bar
// and the "Datos" items that show, enter and design a specification. Each one works on
// ctx.sys.current in place and reports through message windows.
#pragma once

#include "systems/system_context.h"

namespace systems {

// "Tipo", items 1 to 7: tipo := item - 1, the specification carried over (attenuation copies,
// a standard specification turned into bands when the type becomes FIR-only), checked and
// designed again; the system bar is rebuilt for the new type. Other items do nothing.
void filter_type_command(system_context& ctx, int item);

// "IIR:aprox", items 1 to 4: aproximacion := item - 1 for a standard type (FIR-only types
// ignore it), an FIR specification becoming "Banda de paso y atenuada"; checked and designed.
void approximation_command(system_context& ctx, int item);

// "Datos" items 1 to 3 while tipo is 0 to 6: 1 "Mostrar especificaciones", 2 "Filtro IIR:
// Respuesta frecuencial", 3 "Filtro FIR: Respuesta frecuencial". Items 4 to 6 and every item
// of the transfer-function bar (tipo 7) are not handled here and do nothing.
void data_command(system_context& ctx, int item);

}  // namespace systems
