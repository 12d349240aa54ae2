// Magnitudes of the zero-pole form without its gain K, and the gain that puts a given
// attenuation at a given frequency. The analog form serves the design in the s-plane, the
// digital form the finished system (also the FIR design).
#pragma once

#include "systems/design/iir_types.h"
#include "systems/design/system_record.h"

namespace systems {

// prod |j Omega - zero| / prod |j Omega - pole|. At Omega = +infinity the limit of the
// monic factors: 0, 1 or infinity as the zeros are fewer, as many or more than the poles.
// Pre: no unformed circle (only the edge checks of the band types call it).
long double analog_magnitude(const analog_system& system, long double omega);

// prod |e^jw - ceros| / prod |e^jw - polos| of the record: the zero factors first, then the
// pole factors one by one. A pole factor of exactly 0 makes the running value limmp + 10
// instead of dividing, so does a running value above 1e38 after a pole factor; the remaining
// factors still divide it. A final value of 1e38 or more becomes 1e30.
long double digital_magnitude(const tipo_ficha_filtro& record, long double w);

// The gain K = 10^(-alpha/20) / |H| that gives the attenuation alpha where the magnitude
// without gain is |H|.
long double gain_for_attenuation(long double alpha, long double magnitude);

// Which edge and which attenuation fix K: by type and datos, the passband edge 1 (or, for a
// band-stop whose upper edge is the restrictive one, edge 2) with alpha_p, or for datos 2
// the stopband edge 1 (or, for a band-pass whose upper edge is the restrictive one, edge 2)
// with alpha_s.
struct gain_reference {
  edge_name edge = edge_name::p1;
  bool stopband_attenuation = false;  // alpha_s rather than alpha_p
};
gain_reference gain_reference_for(std::uint8_t tipo, std::uint8_t datos, std::uint8_t borde_inferior);

}  // namespace systems
