// Transforms and analysis of the "Tratamiento" command: FFT, DFT, linear prediction and
// "Polímetro", the meter of mean, energy and power. The numeric cores are in
// signals/dsp/transforms.h; the entries run them inside the processing frame.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/complex.h"
#include "signals/dsp/transforms.h"
#include "signals/processing/processing_frame.h"
#include "signals/sequence_context.h"

namespace signals {

// The direction of a form's choice text: only its first letter counts, "D" (either case)
// meaning direct.
transform_direction direction_of(std::string_view choice);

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
