// The input of the Remez exchange for the FIR design of a system record: the bands of its
// type, the even-length rule and the weights from the attenuations.
#pragma once

#include "systems/design/fir_remez.h"
#include "systems/design/system_record.h"

namespace systems {

// A band as the record gives it: edges, desired value and attenuation in dB.
struct fir_band {
  long double low = 0;
  long double high = 0;
  long double desired = 0;
  long double attenuation = 0;
};

struct fir_bands {
  int nfilt = 0;
  int jtype = jtype_multiband;
  int nbands = 0;
  std::array<fir_band, max_bands> bands{};
};

// nfilt = n + 1, and the bands of the record's tipo (edges in the order given, a passband
// wanting 1 and a stopband 0; the differentiator's passbands want 2, that is 2 f = w / pi).
// Standard types take the specification fields, types 4..6 the band table. Any other tipo
// gives no bands.
fir_bands fir_band_setup(const tipo_ficha_filtro& record);

// A stopband below a passband, split by a gap, with an even length: the filter becomes
// antisymmetric (jtype 3), which has no forced zero at 0.5, so that an even-length high-pass
// can be designed.
void apply_even_length_rule(fir_bands& bands);

// Weights 1 / delta from the attenuations: delta = (c - 1) / (c + 1) in a band with a non-zero
// desired value, c = 10^(a / 20); in a band wanting 0, delta = (1 + the largest passband
// delta) / c. False, and setup untouched, when some weight would not be a finite positive
// double (an attenuation of 0 or below, or one so large that 1 / delta overflows).
bool weigh_bands(const fir_bands& bands, remez_setup& setup);

}  // namespace systems
