// Item "Ventanas" of the generation command: rectangular, Hamming, Blackman and Kaiser data
// windows, each built in sequences[0] from a form.
#pragma once

#include "signals/sequence_context.h"

namespace signals {

struct generation_parameters;

// Pop-up of the four windows and its loop. Pre: the caller has set the forms' extended exit
// keys to F1..F4. True when a window was built in sequences[0]; false when the menu was left
// with Escape.
bool window_menu(sequence_context& ctx, generation_parameters& params);

}  // namespace signals
