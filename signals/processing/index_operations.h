// The index operations of the "Tratamiento" command: they move the samples of the current
// sequence to other indices without changing their values (periodicity adds copies).
#pragma once

#include "signals/processing/processing_frame.h"
#include "signals/sequence_context.h"

namespace signals {

// item 7 "x[-n]", 8 "Retardo", 9 "Desplazamiento circular", 10 "Generar periodicidad",
// 14 "Diezmado", 15 "Intercalado de ceros". True when the result was built in sequences[0]
// and the user named the destination (the toolkit's form key holds it); false after a
// cancellation or a refusal, and for any other item.
bool index_operation(sequence_context& ctx, processing_parameters& params, int item);

}  // namespace signals
