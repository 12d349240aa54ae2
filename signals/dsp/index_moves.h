// The index operations on records, without their forms: each builds y from the defined
// samples of x (zero elsewhere), setting y's inicial and nmuestras. Pre (all of them): x is
// defined and y's store was cleared.
#pragma once

#include <cstdint>

#include "signals/dsp/sequence_record.h"

namespace signals {

// y[n] = x[-n]; the stretch is mirrored about 0.
void reverse_indices(const tipo_secuencia& x, tipo_secuencia& y);

// y[n] = x[n - d] over the stretch that holds both x and its shifted copy, cut at -512 below
// and at 511 above.
void delay_samples(const tipo_secuencia& x, tipo_secuencia& y, std::int32_t d);

// x's samples rotated d places towards higher indices within x's own stretch (d of any sign
// and size); the ones pushed past the end come round to the start.
void rotate_samples(const tipo_secuencia& x, tipo_secuencia& y, std::int32_t d);

// y[n] = x[n·factor + offset] for every n that reaches a defined sample of x.
// Pre: factor >= 1, 0 <= offset < factor.
void decimate_samples(const tipo_secuencia& x, tipo_secuencia& y, std::int32_t factor,
                      std::int32_t offset);

// zeros zero samples after every sample of x, anchored at x's first index; a result that
// would run past 512 ends at 511. Pre: zeros >= 1.
void interleave_zeros(const tipo_secuencia& x, tipo_secuencia& y, std::int32_t zeros);

}  // namespace signals
