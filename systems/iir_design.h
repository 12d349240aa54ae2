// The IIR design of a standard filter (low-pass, band-pass, high-pass, band-stop) from a
// valid specification: pre-warp, choose the design attenuations, design the analog system
// (again for the other band edge when it falls short), map it to the z-plane, and then in
// the record expand the coefficients and fix K at the defining edge.
#pragma once

#include "systems/iir_attenuations.h"
#include "systems/iir_magnitude.h"
#include "systems/iir_types.h"
#include "systems/system_record.h"
#include "ui/toolkit.h"

namespace systems {

// A design up to the z-plane roots; the record is not involved.
struct iir_result {
  iir_status status = iir_status::ok;
  int n = 0;                          // order of the design (also when refused as too high)
  digital_system system;              // empty unless status is ok
  iir_edge_marks marks;               // as the design leaves them
  design_attenuations attenuations;   // of the design that was kept
  gain_reference reference;           // the edge and attenuation that fix K
};

// Pre: the specification passed the validity check of the specification screens; codes
// outside the IIR designs (is_iir_specification) are refused as degenerate. `marks` are the
// flags as the last design left them: a design that does not decide one keeps it.
iir_result design_iir_system(const iir_specification& filter, iir_edge_marks marks);

// The design of the current system: n, polos, ceros, nceros_at, ceros_at, num, den, K and ok
// (ncerosi 0); fp and fa of the pre-warped edges become w / 2pi again, every other
// specification field is kept. A refused design sets ok to 0, leaves the roots as they were
// and shows its message: "Orden del sistema excesivo (n≤32)", "Especificaciones del filtro
// incorrectas" for a specification the arithmetic cannot take, "El sistema es inestable"
// when the stored poles reach the unit circle.
void design_iir(ui::Toolkit& tk, tipo_ficha_filtro& record, iir_edge_marks& marks);

}  // namespace systems
