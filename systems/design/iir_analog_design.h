// One analog design: prototype mapping, order (estimated for datos 1, given otherwise),
// approximation, frequency transformation, and the edge and attenuation of the analog gain.
// The IIR design runs it once, or twice when a band-pass or band-stop edge it did not aim at
// falls short.
#pragma once

#include <cstdint>

#include "systems/design/iir_attenuations.h"
#include "systems/design/iir_magnitude.h"
#include "systems/design/iir_prototype_mapping.h"
#include "systems/design/iir_types.h"

namespace systems {

// The largest prototype orders: the final order of a band type is twice its prototype's.
inline constexpr int max_prototype_order = 32;
inline constexpr int max_band_prototype_order = 16;

struct analog_design {
  iir_status status = iir_status::ok;
  int n = 0;                 // order of the design: twice the prototype's for band types
  prototype_band band;       // the mapping, with borde_inferior when it was decided
  analog_system system;      // the transformed system (empty unless status is ok)
  gain_reference reference;  // the edge and attenuation that fix K
  long double gain_attenuation = 0;  // the attenuation K gives at that edge
};

// Pre: `edges` are pre-warped. `borde_inferior` is the flag as the last design left it; it
// chooses the gain edge where this mapping does not decide it.
analog_design design_analog(const iir_specification& filter, const band_edges& edges,
                            const design_attenuations& attenuations, std::uint8_t borde_inferior);

// The analog K at the reference edge (pre-warped). Only the checks of the other band edges
// need it, so the design leaves it to them.
long double analog_gain(const analog_design& design);

// -20 log10(K |H(j Omega)|) of an analog design whose K is `gain`.
long double attenuation_reached(const analog_design& design, long double gain, long double omega);

}  // namespace systems
