// The design step that the specification screens start: the FIR design for datos 5, the
// IIR design otherwise, then the default plot limits when they are asked for.
#pragma once

#include "systems/design/iir_types.h"
#include "systems/design/system_record.h"
#include "ui/toolkit.h"

namespace systems {

// Pre: `ok` holds the result of the validity check. With ok = 1 the design of datos runs
// (FIR for datos 5, IIR otherwise); afterwards, when new_limits is set and ok is still 1,
// the default plot limits are chosen. With ok = 0 a system given by its zeros and poles
// (datos 3) gets its coefficients recomputed from them.
void design_system(ui::Toolkit& tk, tipo_ficha_filtro& record, iir_edge_marks& marks, bool new_limits);

}  // namespace systems
