// The numeric cores of the entries that work on whole sequences: linear combination,
// product, convolution, filtering by a difference equation and the running median. Each
// reads its operands with get_sample (zero outside a stretch), writes the result's samples
// into y with put_sample and sets y's inicial and nmuestras; the caller clears y's store
// first. Pre: y is none of the operands.
#pragma once

#include <cstdint>
#include <functional>

#include "common/complex.h"
#include "signals/dsp/sequence_record.h"
#include "signals/dsp/system_filter.h"

namespace signals {

// y[n] = a1·x1[n] + a2·x2[n]. Either operand may be absent (null): with both, over the
// union of their stretches; with one, over its stretch. Pre: at least one is given.
void combine_sequences(tipo_secuencia* x1, common::xcomplex a1, tipo_secuencia* x2,
                       common::xcomplex a2, tipo_secuencia& y);

// u·v, except that a real part of magnitude exactly 10^38 (as stored) stands for an infinite
// sample: then only the real part is formed from the signs, and the imaginary part is u's.
common::xcomplex saturating_product(common::xcomplex u, common::xcomplex v);

// y[n] = x1[n]·x2[n] over the overlap of the stretches. Stretches that do not overlap give
// an undefined y whose nmuestras (stop - start + 1) is <= 0; no sample is written then.
void multiply_sequences(tipo_secuencia& x1, tipo_secuencia& x2, tipo_secuencia& y);

// Called before each output sample of a long computation with its index.
using sample_started = std::function<void(std::int32_t n)>;
// Called after each output sample was stored; true stops the computation.
using stop_requested = std::function<bool()>;

// The stretch of x1 * x2: from inicial1 + inicial2 to that plus nmuestras1 + nmuestras2 - 2,
// both ends held inside -512..512 (so at least one sample).
struct stretch {
  std::int32_t inicial;
  std::int32_t nmuestras;
};
stretch convolution_stretch(const tipo_secuencia& x1, const tipo_secuencia& x2);

// y = x1 * x2 over convolution_stretch. False when stop asked to end before the last
// sample; y then holds the samples computed so far. Pre: both operands are defined.
bool convolve_sequences(tipo_secuencia& x1, tipo_secuencia& x2, tipo_secuencia& y,
                        const sample_started& started = {}, const stop_requested& stop = {});

// The difference equation of the system over the stretch of x (the response beyond it is
// dropped): y[n] = K·Σ num[r]·x[n-r] - Σ den[r]·y[n-r], r >= 1 in the second sum, with y
// zero before the stretch and read back as stored. Real coefficients scale both parts.
void filter_sequence(const system_filter& system, tipo_secuencia& x, tipo_secuencia& y,
                     const sample_started& started = {});

// y[n] over the stretch of x: the medians, taken separately for the real and the imaginary
// parts, of the order samples x[n-order+1] .. x[n] (zeros outside the stretch count).
// Pre: order is odd and positive; any size works, the work grows with the stretch only.
void median_sequence(tipo_secuencia& x, std::int32_t order, tipo_secuencia& y);

}  // namespace signals
