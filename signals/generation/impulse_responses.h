// Item "Respuestas impulsionales" of the generation command: truncated ideal impulse responses
// of five filter types, each built in sequences[0] from a form.
#pragma once

#include "signals/sequence_context.h"

namespace signals {

struct generation_parameters;

// Pop-up of the five responses and its loop. Pre: the caller has set the forms' extended exit
// keys to F1..F4. True when a response was built in sequences[0] (the form ended with one of
// those keys and every check passed); false when the menu was left with Escape.
bool impulse_response_menu(sequence_context& ctx, generation_parameters& params);

}  // namespace signals
