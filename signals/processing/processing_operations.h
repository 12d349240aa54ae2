// The entries of the "Tratamiento" command that combine two sequences or run a filter, each
// an entry of the processing frame (see processing_frame.h for what true means).
#pragma once

#include "signals/dsp/system_filter.h"
#include "signals/processing/processing_frame.h"
#include "signals/sequence_context.h"

namespace signals {

// y = a1·x1 + a2·x2 over the slots s1 and/or s2.
bool linear_combination(sequence_context& ctx, processing_parameters& params);
// y = x1·x2 over the overlap of the slots s1 and s2 (the 10^38 samples stay infinite).
bool sequence_product(sequence_context& ctx, processing_parameters& params);
// y = x1 * x2; stoppable with Escape.
bool linear_convolution(sequence_context& ctx, processing_parameters& params);
// The current sequence through the current system; "No hay sistema válido para filtrar"
// while filter is not valid.
bool system_filtering(sequence_context& ctx, const system_filter& filter);
// The running median of the order given in its form over the current sequence.
bool median_filtering(sequence_context& ctx, processing_parameters& params);

}  // namespace signals
