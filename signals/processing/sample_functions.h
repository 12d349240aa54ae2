// Entry 6 of the "Tratamiento" command, "Muestra a muestra": thirteen functions applied to
// every sample of the current sequence on its own, y[n] = f(x[n]), over the same stretch.
#pragma once

#include "signals/processing/processing_frame.h"
#include "signals/sequence_context.h"

namespace signals {

// The pop-up of the thirteen functions and its loop. True when one of them built its result
// in sequences[0] and the user named the destination (the toolkit's form key holds it);
// false when the menu was left with Escape. Only the cosine's and the quantiser's fields of
// params change.
bool sample_functions(sequence_context& ctx, processing_parameters& params);

}  // namespace signals
