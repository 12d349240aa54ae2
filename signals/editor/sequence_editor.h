// "Editar secuencia": the full-screen sample list in which the user edits the working record
// sequences[0] (a copy of the current slot) sample by sample, inserts and deletes samples,
// fills a stretch, redefines start and length, and names the destination slot with F1..F4.
#pragma once

#include "signals/sequence_context.h"

namespace signals {

struct generation_parameters;

// Runs the editor on ctx.seq.sequences[0]. True when the user ended it with F1..F4: the
// edited sequence is left in sequences[0] with its provisional comment, and tk.menu.form_key
// holds the key's scan code (59..62, form_key_exit set) as a form accepted with that key
// would, so the generation command stores it in slot form_key - 58 like any other item (the
// editor's lim_ini / lim_fin are its own: the command must not reset them). False on Escape:
// sequences[0] is copied back from the current slot and no slot is touched.
// The editor keeps no generation parameter; params is taken so every item has one shape.
bool edit_sequence(sequence_context& ctx, generation_parameters& params);

}  // namespace signals
