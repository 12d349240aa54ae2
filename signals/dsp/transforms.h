// The transforms of sequences: the radix-2 FFT, the direct DFT, and the linear-prediction
// (prediction-error filter) coefficients of an autocorrelation sequence, as plain functions
// over extended-precision vectors.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "common/complex.h"

namespace signals {

enum class transform_direction { direct, inverse };

// Called after each stage s = 0 .. log2 N - 1 of the FFT.
using stage_hook = std::function<void(int s)>;

// Radix-2 FFT of x in place (N = x.size(), a power of two). The samples are put in
// bit-reversed order by swapping, then every stage of butterflies overwrites them; each
// butterfly evaluates one cosine and one square root (the sine is -+sqrt(1 - cos^2), valid
// because every twiddle angle lies in [0, pi)). Direct: X[k] = sum x[n] e^(-j2pi nk/N);
// inverse: (1/N) sum X[k] e^(+j2pi nk/N). N = 1 leaves x[0] as it is.
// Pre: N is 0 or a power of two.
void fft_in_place(std::vector<common::xcomplex>& x, transform_direction direction,
                  const stage_hook& after_stage = {});

// Called with the number of output samples a DFT has finished, before the first one and
// after each (0 .. N); answering true stops the DFT.
using dft_hook = std::function<bool(std::int32_t done)>;

// DFT of length N = x.size() by the direct sum (N^2 multiply-adds, two trigonometric
// evaluations each) into out, resized to N: direct X[k] = sum x[n] e^(-j2pi nk/N), inverse
// (1/N) sum x[n] e^(+j2pi nk/N). False when the hook stopped it; out then holds the samples
// finished before the stop, zeros after them.
bool dft(const std::vector<common::xcomplex>& x, transform_direction direction,
         std::vector<common::xcomplex>& out, const dft_hook& progress = {});

// Levinson-Durbin recursion over the autocorrelation r[0..p] (p = order): the
// prediction-error filter 1, a1, ..., ap (p + 1 values). A zero prediction error on the way
// gives infinities or NaN rather than a trap. Pre: r.size() > p >= 0.
std::vector<common::xcomplex> prediction_error_filter(const std::vector<common::xcomplex>& r,
                                                      std::int32_t order);

}  // namespace signals
