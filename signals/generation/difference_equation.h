// Item "Ecuación en diferencias" of the generation command: y[n] = a·y[n-1] + b·y[n-2] + c from
// two initial values, built in sequences[0].
#pragma once

#include "signals/sequence_context.h"

namespace signals {

struct generation_parameters;

// Runs the form directly (no pop-up). Pre: the caller has set the forms' extended exit keys to
// F1..F4. True when the sequence was built in sequences[0]; false after Escape or a refusal
// (the refusal's message has been shown).
bool difference_equation(sequence_context& ctx, generation_parameters& params);

}  // namespace signals
