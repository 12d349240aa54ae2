// The equiripple FIR design of the current system from its frequency specification (datos
// 5): the Remez exchange on the bands of its type, the impulse response as the numerator,
// normalised, and its zeros.
#pragma once

#include <array>

#include "systems/design/fir_remez.h"
#include "systems/design/system_record.h"

namespace systems {

// The whole impulse response h[1..nfilt] (at 0..nfilt-1) from the half the exchange returns:
// h[nfilt - j + 1] = h[j] for jtype 1 and -h[j] for jtypes 2 and 3, whose odd-length middle
// tap is 0.
std::array<double, remez_max_length> full_impulse_response(const remez_result& half, int nfilt,
                                                           int jtype);

// The steps that need no user: bands, weights, exchange, and, when the exchange gave a
// filter (code 0 or 3), nnum = nfilt - 1, num = h, nden = 0, den[0] = 1, K = 1, nceros_at = 0
// and ok = 1 for code 0, 0 for code 3. Any other code leaves the record as it was but for
// ok = 0. Returns the exchange's code (remez_degenerate as well for a tipo without bands or
// weights that cannot be formed).
remez_code fir_numerator(tipo_ficha_filtro& record);

}  // namespace systems
