// The IIR design of a standard filter (low-pass, band-pass, high-pass, band-stop) from a
// valid specification: pre-warp, choose the design attenuations, design the analog system
// (again for the other band edge when it falls short), map it to the z-plane, and then in
// the record expand the coefficients and fix K at the defining edge.
#pragma once

#include "systems/design/iir_attenuations.h"
#include "systems/design/iir_magnitude.h"
#include "systems/design/iir_types.h"
#include "systems/design/system_record.h"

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

// The design of the current system in two steps, around the expansion of its coefficients
// (coefficients_of_system) that the caller runs between them. The first runs the design and
// stores n, and, when its status is ok, the roots (polos, ceros, nceros_at, ceros_at;
// ncerosi 0); fp and fa of the pre-warped edges become w / 2pi again, every other
// specification field is kept. Its status tells the caller which refusal to show.
struct iir_placement {
  iir_specification filter;  // as read from the record before the design
  iir_result result;
};
iir_placement place_iir_design(tipo_ficha_filtro& record, iir_edge_marks& marks);
// The second fixes K at the defining edge; false, K unchanged, when it is not a finite
// positive number.
bool fix_iir_gain(tipo_ficha_filtro& record, const iir_placement& placed);

}  // namespace systems
