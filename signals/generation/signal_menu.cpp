/*
 * Pairs ten menu texts with ten generator functions and hands both to run_generator_menu, whose
 * result is returned to the caller.
 */
#include <array>

#include "common/cp437.h"
#include "signals/generation/elementary_signals.h"
#include "signals/generation/generation_command.h"
#include "signals/generation/generation_frame.h"

namespace signals {

bool signal_menu(sequence_context& ctx, generation_parameters& params) {
  using common::operator""_cp;
  static const std::string items =
      "Impulso unidad δ[n-m]\\Escalón u[n-m]\\Pulso rectangular\\Pulso triangular\\"
      "Pulso en rampa\\Sinusoide amortiguada\\Exponencial compleja\\"
      "Tren aleatorio de pulsos\\Segmento de voz\\Ruido blanco gaussiano"_cp;
  // The functions stand in the order of the texts in items. The compiler checks neither that order
  // nor the number of texts, so an entry added or moved in one list must be added or moved in the
  // other.
  static constexpr std::array<generator, 10> generators{
      generate_impulse,           generate_step,
      generate_rectangular_pulse, generate_triangular_pulse,
      generate_ramp_pulse,        generate_damped_sinusoid,
      generate_complex_exponential, generate_random_pulse_train,
      generate_voice_segment,     generate_gaussian_noise,
  };
  int last_choice = 1;  // the highlight starts on the first entry in every command
  return run_generator_menu(ctx, params, 5, 6, items, generators, last_choice);
}

}  // namespace signals
