// The validity check every filter design must pass before it runs, on the values as stored:
// the band edges in rad in their order within 0..pi, the attenuations within 0.01..180 dB in
// their order, the order or length, and for the FIR-only types the band table.
#pragma once

#include "systems/design/system_record.h"

namespace systems {

// Fills an undefined attenuation from its partner where the design takes one value for
// both: for a band-stop ap2 from ap1 (or ap1 from ap2) under Butterworth and inverse
// Chebychev, for a band-pass aa2 from aa1 (or the reverse) under Butterworth and Chebychev;
// an FIR design (datos 5, or a FIR-only type) makes both copies whatever the approximation.
void fill_partner_attenuations(tipo_ficha_filtro& record);

// Whether the record holds a specification that its design can take: an IIR design for
// datos 0, 1, 2 and tipo 0 to 3, an FIR design for datos 5 or tipo 4 to 6. Anything else
// (a given system, tipo 7) is never valid. Runs fill_partner_attenuations first.
bool specification_valid(tipo_ficha_filtro& record);

}  // namespace systems
