// The "Generación" command of sequence mode: builds a sequence in sequences[0] with one of its
// items and stores it in the slot named by the function key (F1..F4) that accepted the form.
#pragma once

#include "signals/generation/generation_parameters.h"
#include "signals/sequence_context.h"

namespace signals {

// item 1 "Señales", 2 "Respuestas impulsionales", 3 "Ventanas", 4 "Ecuación en diferencias",
// 5 "Editar secuencia"; any other item does nothing. Nothing but params changes unless a
// sequence was built; then the destination slot becomes current and the screen is redrawn.
void generation_command(sequence_context& ctx, generation_parameters& params, int item);

// The pop-up of the ten elementary signals (item 1) and its loop; true when one was built.
bool signal_menu(sequence_context& ctx, generation_parameters& params);

}  // namespace signals
