// A system taken from an impulse response: the defined samples of a working sequence become
// the numerator of an FIR system. The choice of the sequence belongs to the caller, which
// hands over the real parts of its samples.
#pragma once

#include <cstddef>
#include <span>

#include "systems/design/system_record.h"
#include "ui/toolkit.h"

namespace systems {

// The longest impulse response a system holds: num[0..32].
inline constexpr std::size_t max_impulse_response_length = max_degree + 1;

enum class impulse_response_outcome {
  built,           // the current system holds the new one; enter transfer-function mode
  no_samples,      // "Datos incorrectos o secuencia indefinida"; nothing changed
  too_long,        // 34 samples or more: "Orden del sistema excesivo (n≤32)"; nothing changed
  null_numerator,  // every sample 0: "El numerador no puede ser nulo"; the system restored
  no_system,       // the root search or the stability check failed (with its own message);
                   // the system restored
};

// samples: the real parts of the samples inicial .. inicial + nmuestras - 1, in order.
// The current system is first copied into the saved specification; then K = 1, nden = 0,
// den[0] = 1, num = the samples, normalised (trailing zeros dropped, the first non-zero
// sample moved into K); datos 6, tipo 7, aproximacion 5; the roots, common roots cancelled
// (and the coefficients then recomputed), the stability check, and the plot limits of a
// given system (limf0 0, limf 0.5, lima0 1, the others and the impulse-response range -1,
// no bands). On failure the saved specification is copied back over the current system.
impulse_response_outcome system_from_impulse_response(ui::Toolkit& tk, system_state& systems,
                                                      std::span<const long double> samples);

}  // namespace systems
