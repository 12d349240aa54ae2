// Transforms and analysis of the "Tratamiento" command: the radix-2 FFT, the direct DFT, the
// linear-prediction (prediction-error filter) coefficients of an autocorrelation sequence,
// and "Polímetro", the meter of mean, energy and power. The numeric cores are plain functions
// over extended-precision vectors; the operations run them inside the processing frame.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "common/complex.h"
#include "signals/processing_frame.h"
#include "signals/sequence_context.h"

namespace signals {

// ---- numeric cores ----

enum class transform_direction { direct, inverse };

// The direction of a form's choice text: only its first letter counts, "D" (either case)
// meaning direct.
transform_direction direction_of(std::string_view choice);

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

struct meter_reading {
  common::xcomplex mean;   // sum x[n] / N
  long double energy = 0;  // sum |x[n]|^2
  long double power = 0;   // energy / N
};
// Over the defined stretch of seq. Pre: seq is defined.
meter_reading measure(const tipo_secuencia& seq);

// ---- entries of the "Tratamiento" command (conventions of processing_frame.h) ----

bool fft_operation(sequence_context& ctx, processing_parameters& params);
bool dft_operation(sequence_context& ctx, processing_parameters& params);
bool linear_prediction(sequence_context& ctx, processing_parameters& params);

// "Polímetro": shows the meter of sequences[0] until Escape; F1..F4 make another defined slot
// current (as in the menu) and show its meter. Produces no sequence: leaves
// tk.menu.form_key_exit cleared.
void meter(sequence_context& ctx);

}  // namespace signals
