// The "Tratamiento" command of sequence mode: computes a new sequence in sequences[0] with
// one of its sixteen entries and stores it in the slot named by F1..F4.
#pragma once

#include "signals/dsp/system_filter.h"
#include "signals/processing/processing_frame.h"
#include "signals/sequence_context.h"

namespace signals {

// item: 1 "Combinación lineal", 2 "Producto", 3 "Convolución lineal", 4 "Filtrado",
// 5 "Mediana", 6 "Muestra a muestra", 7 "x[-n]", 8 "Retardo", 9 "Desplazamiento circular",
// 10 "Generar periodicidad", 11 "FFT", 12 "DFT", 13 "Predicción lineal", 14 "Diezmado",
// 15 "Intercalado de ceros", 16 "Polímetro"; any other item does nothing. filter is the
// current system, used by "Filtrado". When an entry succeeds the result gets the limits of
// its own stretch and the comment "Secuencia que ha pasado por tratamiento (comentario
// provisional)", goes into the destination slot, which becomes current, and the mode screen
// is redrawn; otherwise no slot changes.
void processing_command(sequence_context& ctx, processing_parameters& params,
                        const system_filter& filter, int item);

}  // namespace signals
