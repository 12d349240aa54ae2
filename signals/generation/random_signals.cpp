// The random pulse train and the Gaussian white noise, drawn from the program's uniform
// generator.
#include <cmath>
#include <string>

#include "common/cp437.h"
#include "signals/dsp/saturation.h"
#include "signals/generation/elementary_signals.h"
#include "signals/generation/generation_frame.h"
#include "ui/decimal_text.h"
#include "ui/forms.h"
#include "ui/numbers.h"
#include "ui/windows.h"

namespace signals {
namespace {

using common::operator""_cp;

// One Box-Muller value of standard deviation sigma. u1 = 0 has no logarithm; the generator
// never returns 0 twice running, so drawing again ends at once.
long double gaussian_sample(common::Random& random, long double sigma) {
  // The logarithm of u1 sets the size of the value and u2 its angle. A sample takes two draws, or
  // more after a zero, so changing the number or order of the draws changes the whole noise
  // sequence that follows.
  long double u1 = random.next();
  while (u1 == 0) u1 = random.next();
  const long double u2 = random.next();
  // The term -2·ln(u1) is not negative for u1 up to 1, so the root is real. With u1 = 0.1353 it is
  // about 4 and the root 2; u2 = 0.25 makes the sine 1, and the sample is 2·sigma. Only the sine
  // half of the Box-Muller pair is used.
  return saturate(sigma * std::sqrt(std::fabs(-2 * std::log(u1))) * std::sin(2 * common::real6_pi() * u2));
}

}  // namespace

bool generate_random_pulse_train(sequence_context& ctx, generation_parameters& params) {
  ui::Toolkit& tk = ctx.tk;
  static const std::string text = length_form_line() + "Duración de los pulsos :/@muestras"_cp;
  define_parameter_field(tk, 1, params.length);
  define_parameter_field(tk, 2, params.duration);
  ui::run_form(tk, 16, 15, text, 1, generation_normal_attr, generation_highlight_attr(tk));
  ui::close_window(tk);
  take_parameter_field(tk, 1, params.length);
  take_parameter_field(tk, 2, params.duration);
  if (!form_complete(tk, 2)) return false;
  const std::int32_t length = params.length, duration = params.duration;
  // The duration is a divisor in the loop below, so it must be at least 1. It has no upper limit:
  // a duration equal to the length or above it gives one constant level.
  if (!length_valid(length) || duration < 1) return refuse(tk);

  tipo_secuencia& x = begin_samples(ctx);
  long double level = 0;
  for (std::int32_t n = 0; n < length; ++n) {
    // Sample 0 starts a pulse, so level is drawn before its first use. A length of 10 with a
    // duration of 4 draws at 0, 4 and 8, and the last pulse is cut to two samples. A draw of
    // exactly 0.5 gives -1.
    if (n % duration == 0) level = tk.machine.random.next() > 0.5 ? 1 : -1;
    put_sample(x, n, {common::real6(level), common::real6()});
  }
  finish_samples(ctx, length,
                 "Tren aleatorio de pulsos de " + ui::int_text(duration) + " muestras cada uno");
  return true;
}

// The noise draws from the same generator in tk.machine as the pulse train, so each run of one
// moves the point from which the other continues.
bool generate_gaussian_noise(sequence_context& ctx, generation_parameters& params) {
  ui::Toolkit& tk = ctx.tk;
  static const std::string text = length_form_line() + "Nivel de potencia :/@dB"_cp;
  define_parameter_field(tk, 1, params.length);
  // Any sign is accepted because a level below 0 dB is a valid power.
  define_parameter_field(tk, 2, params.noise_power, 5, ui::real_fixed, ui::any_sign);
  ui::run_form(tk, 16, 17, text, 1, generation_normal_attr, generation_highlight_attr(tk));
  ui::close_window(tk);
  take_parameter_field(tk, 1, params.length);
  take_parameter_field(tk, 2, params.noise_power);
  if (!form_complete(tk, 2)) return false;
  const std::int32_t length = params.length;
  // The level becomes sigma = 10^(power/20), with 20 and not 10 because sigma is an amplitude: 20
  // dB gives 10, 0 dB gives 1 and -20 dB gives 0.1.
  const long double power = params.noise_power.value;
  if (!length_valid(length)) return refuse(tk);

  // The noise power sigma² is the given number of dB.
  const long double sigma = std::exp(std::log(10.0L) * power / 20);
  tipo_secuencia& x = begin_samples(ctx);
  for (std::int32_t n = 0; n < length; ++n)
    put_sample(x, n, {common::real6(gaussian_sample(tk.machine.random, sigma)), common::real6()});
  finish_samples(ctx, length,
                 "Ruido blanco gaussiano de potencia " + ui::fixed_text(power, 2) + " dB");
  return true;
}

}  // namespace signals
