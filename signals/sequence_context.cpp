/*
 * Moves a finished result from sequences[0] to its destination slot, making that slot current
 * before the optional redraw runs.
 */
#include "signals/sequence_context.h"

namespace signals {

void store_result_in_slot(sequence_context& ctx, int slot) {
  ctx.seq.current_slot = slot;
  tipo_secuencia& destination = ctx.seq.sequences[slot];
  copy_sequence(ctx.seq.sequences[0], destination);
  destination.nombre_fichero = no_file_name;
  if (ctx.redraw_mode_screen) ctx.redraw_mode_screen();
}

}  // namespace signals
