// The coefficient normalisation every edit of coefficients passes through (the coefficient
// editor, the FIR designs, the parallel connection): trailing zero coefficients dropped,
// den[0] = 1 and the first non-zero numerator coefficient = 1, their scale moved into K.
#pragma once

#include "systems/design/system_record.h"

namespace systems {

enum class normalise_status {
  normalised,        // ok = 1
  null_denominator,  // every den[i] is 0: datos 4, tipo 7, nden = 0, den[0] = 1, ok = 0
  not_causal,        // den[0] is 0: datos 4, tipo 7, ok = 0
  null_numerator,    // every num[i] is 0: datos 4, tipo 7, nnum = 0, num[0] = 1, ok = 0
};

// The record changes of the normalisation, without messages. On success K becomes
// K * num[s] / den[0] with s the first non-zero numerator index, num[s..nnum] is divided by
// num[s] (leading zeros, a pure delay, stay) and den by den[0].
normalise_status normalise_coefficients(tipo_ficha_filtro& record);

}  // namespace systems
