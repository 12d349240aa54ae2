// The specification screen of the standard filter types: 13 rows of edges, attenuations and
// order, of which the specification in use can be reached and typed (any expression of the
// evaluator), the others dimmed.
#pragma once

#include "systems/design/system_record.h"
#include "ui/toolkit.h"

namespace systems {

// The ways into the screen: the IIR ways and the FIR design.
enum class specification_way : int {
  passband_and_stopband = 2,  // "Banda de paso y atenuada", datos 1
  order_and_passband = 3,     // "Orden y banda de paso", datos 0
  order_and_stopband = 4,     // "Orden y banda atenuada", datos 2
  fir = 5,                    // datos 5, aproximacion 4
};

// Sets datos (and for the FIR way aproximacion) of the way, lets the user type the rows in
// use, and returns true when Space accepted them; the order row edits the length L = n + 1
// of an FIR design. Escape returns false with the record as it was.
bool edit_specification(ui::Toolkit& tk, tipo_ficha_filtro& record, specification_way way);

// The screen titled " Datos actuales " showing the record, with the order row in use, until
// Escape.
void show_specification(ui::Toolkit& tk, const tipo_ficha_filtro& record);

}  // namespace systems
