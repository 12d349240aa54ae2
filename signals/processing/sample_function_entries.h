// The entries of the "Muestra a muestra" pop-up, each run once it has been chosen. Every one
// returns true with its result complete in sequences[0] and the destination in
// tk.menu.form_key, false after a cancellation or a refusal (nothing stored).
#pragma once

#include "signals/dsp/sample_values.h"
#include "signals/processing/processing_frame.h"
#include "signals/sequence_context.h"

namespace signals {

// Entries 1..11: the destination prompt, then the function over the whole stretch.
bool apply_sample_function(sequence_context& ctx, sample_function f);
// Entry 12, with its form for the phase τ.
bool apply_cosine(sequence_context& ctx, processing_parameters& params);
// Entry 13, with its form for the bits, the dynamic range and "real" or "compleja".
bool apply_quantiser(sequence_context& ctx, processing_parameters& params);

}  // namespace signals
