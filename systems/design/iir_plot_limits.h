// The plot limits a successful design (IIR or FIR) starts with, when new limits are asked
// for: the whole frequency range, the impulse response over its decay, and attenuation and
// modulus scales from the attenuations of the specification.
#pragma once

#include "systems/design/system_record.h"

namespace systems {

// The number of samples over which the impulse response decays to 1 % (e^-4.61) for the
// largest pole modulus r: -4.61 / ln r, rounded, at most 511; nnum + 5 for a system without
// poles (nden = 0, or every pole at the origin). A pole on or outside the unit circle, which
// no design leaves, gives 511.
std::int32_t impulse_response_end(const tipo_ficha_filtro& record);

// Writes limf0, limf, lima0, limaa, limap, limma, limmp, semieje, Rpta_Imp_Ini and
// Rpta_Imp_Fin from datos (0, 1, 2 or 5), tipo, aproximacion and the attenuations of the
// specification (or, for the FIR-only types, of the band table).
void choose_default_plot_limits(tipo_ficha_filtro& record);

}  // namespace systems
