// The ten generators of the "Señales" pop-up. Each opens its form with the remembered
// parameters, stores what was typed back into params (refused values included), and on
// success leaves the signal in sequences[0] (store cleared first, inicial 0, nmuestras L,
// its comment) and returns true. A cancelled or refused form leaves sequences[0] untouched.
#pragma once

#include "signals/generation/generation_parameters.h"
#include "signals/sequence_context.h"

namespace signals {

bool generate_impulse(sequence_context& ctx, generation_parameters& params);
bool generate_step(sequence_context& ctx, generation_parameters& params);
bool generate_rectangular_pulse(sequence_context& ctx, generation_parameters& params);
bool generate_triangular_pulse(sequence_context& ctx, generation_parameters& params);
bool generate_ramp_pulse(sequence_context& ctx, generation_parameters& params);
bool generate_damped_sinusoid(sequence_context& ctx, generation_parameters& params);
bool generate_complex_exponential(sequence_context& ctx, generation_parameters& params);
bool generate_random_pulse_train(sequence_context& ctx, generation_parameters& params);
bool generate_voice_segment(sequence_context& ctx, generation_parameters& params);
bool generate_gaussian_noise(sequence_context& ctx, generation_parameters& params);

}  // namespace signals
