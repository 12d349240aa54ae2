// The prototype mapping: the pre-warped edges of a low-pass, high-pass, band-pass or
// band-stop specification become the passband and stopband edges of a normalised low-pass
// prototype, and for the band types the centre of the band transformation.
#pragma once

#include <cstdint>
#include <optional>

#include "systems/design/iir_attenuations.h"
#include "systems/design/iir_types.h"

namespace systems {

struct prototype_band {
  long double passband = -1;  // Omega_p (-1 where the design does not use it)
  long double stopband = -1;  // Omega_s (-1 likewise)
  long double centre = 0;     // Omega_0 of the band types
  // The edges as the rest of the design sees them: with datos 0 (band-pass) or datos 2
  // (band-stop) the less restrictive edge is moved onto the mirror image of the other.
  band_edges edges;
  std::optional<std::uint8_t> borde_inferior;  // set when both bands are mapped
};

// Pre: `edges` are pre-warped (prewarped_edges, with a mirrored stopband edge applied).
// `mirror` names the band-pass stopband edge that was replaced by the mirror image of the
// other: the two then lie exactly symmetric about the centre, and the comparison that picks
// the restrictive edge is settled on the one that defined the design, not left to rounding.
prototype_band map_to_prototype(const iir_specification& filter, const band_edges& edges,
                                mirrored_edge mirror);

}  // namespace systems
