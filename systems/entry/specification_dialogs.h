// The "Datos" dialogs that lead from a frequency specification to a design.
#pragma once

#include "systems/system_context.h"

namespace systems {

// "Filtro IIR: Respuesta frecuencial": the list of the three IIR ways, then the
// specification screen of the chosen one; an accepted and valid specification is designed
// with new plot limits and ends the dialog, anything else brings the list back until
// Escape. FIR-only types get "No se puede calcular IIR multibanda".
void iir_frequency_dialog(system_context& ctx);

// "Filtro FIR: Respuesta frecuencial": the specification screen with the length L for a
// standard type (an IIR order is not offered as a length), the band editor for the FIR-only
// types; an accepted and valid specification is designed with new plot limits.
void fir_frequency_dialog(system_context& ctx);

}  // namespace systems
