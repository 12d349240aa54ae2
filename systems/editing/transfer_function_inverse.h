// "Sistema inverso": 1/H(z) of the current system, refused when it would be unstable.
#pragma once

#include "systems/design/system_record.h"
#include "systems/system_context.h"

namespace systems {

// The zero and pole lists with their counts exchanged, num and den with their degrees, and
// K := 1/K. Pre: K is not 0.
void invert_transfer_function(tipo_ficha_filtro& record);

// Without a valid system "Datos incorrectos o no existe sistema" (also for K = 0, which has
// no inverse); with a zero of modulus 1 or more "El sistema inverso es inestable" and
// nothing changes; otherwise, after a pause of 300 ms, the inverse, its stability check and
// Rpta_Imp_Ini = Rpta_Imp_Fin = -1.
void inverse_system(system_context& ctx);

}  // namespace systems
