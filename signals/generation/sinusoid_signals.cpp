// The damped sinusoid A·r^n·cos(2πf·n + 2πτ) and the complex exponential C·z^n.
#include <array>
#include <cmath>
#include <string>

#include "common/cp437.h"
#include "signals/dsp/saturation.h"
#include "signals/dsp/turn_angle.h"
#include "signals/generation/elementary_signals.h"
#include "signals/generation/generation_frame.h"
#include "ui/decimal_text.h"
#include "ui/forms.h"
#include "ui/numbers.h"
#include "ui/windows.h"

namespace signals {
namespace {

using common::operator""_cp;

constexpr std::uint8_t title_attr = 15;


std::string exponent_form(long double x) { return ui::format_real(x, 10, 1); }

// Both ends are accepted, so half a turn can be given as -0.5 or as 0.5.
bool in_half_turn(long double turns) { return turns >= -0.5L && turns <= 0.5L; }

// The damped sinusoid's sample n. Once A·r^n would pass the saturation bound (only when
// r > 1) the sample is that bound with the signs of A and of the cosine.
long double damped_sample(long double a, long double r, long double f, long double tau,
                          std::int32_t n) {
  // The angle is counted in turns, so no factor 2π appears: f = 0.25, tau = 0 and n = 2 make half
  // a turn and a cosine of -1.
  const long double cosine = of_turns(f * n + tau).cos;
  if (a == 0) return 0;  // the saturation test below would divide by ln(bound / 0)
  // This solves |A|·r^n > bound for n, so the power itself is not computed when it would be too
  // large. With |A| = bound/8 and r = 2 the limit is 3: sample 3 is still calculated and sample 4
  // is held at the bound. If |A| already exceeds the bound the limit is negative and sample 0 is
  // held too.
  if (r > 1 && n > std::log(saturation_bound / std::fabs(a)) / std::fabs(std::log(r)))
    return sign_of(a) * saturation_bound * sign_of(cosine);
  // The power is taken through the logarithm, which needs r > 0; the caller refuses other values.
  // With r = 1 the exponent is 0 and the amplitude stays at A.
  return a * std::exp(n * std::log(r)) * cosine;
}

// e^log_magnitude times factor, kept within the saturation bound without overflowing on the
// way (C·z^n may pass the 6-byte range, for example with |z| = 2).
long double scaled_part(long double log_magnitude, long double factor) {
  // Zero has no logarithm, and a sine or cosine of zero must give zero however large the magnitude
  // is.
  if (factor == 0) return 0;
  // The product is formed as a sum of logarithms. A magnitude of 2^10 and a factor of -0.5 give
  // 6.931 - 0.693 = 6.238, whose exponential is 512; the sign is put back afterwards, giving -512.
  const long double log_value = log_magnitude + std::log(std::fabs(factor));
  // The comparison is made on the logarithms so that std::exp is not called with a value that
  // passes the bound.
  if (log_value > std::log(saturation_bound)) return sign_of(factor) * saturation_bound;
  return sign_of(factor) * std::exp(log_value);
}

}  // namespace

bool generate_damped_sinusoid(sequence_context& ctx, generation_parameters& params) {
  ui::Toolkit& tk = ctx.tk;
  static const std::string text =
      length_form_line() +
      "Pulsación (-π≤w≤π) :/@rads\\Frecuencia (-½≤f≤½) :/@\\"
      "Fase inicial Θ=τ·2π (-½≤τ≤½) :/@·2π\\Constante A :/@\\Constante r (≥0) :/@"_cp;
  // The 2 is the form's field number for the pulsation, which is tied to the frequency in field 3:
  // a pulsation of π corresponds to f = 0.5. The array is passed to run_linked_form, so it must
  // live until that call returns.
  std::array<linked_pulsation, 1> pulsation{{{2, {}}}};
  define_parameter_field(tk, 1, params.length);
  define_pulsation_field(tk, pulsation[0], params.frequency, ui::any_sign);
  define_parameter_field(tk, 3, params.frequency, 12, ui::real_exponent, ui::any_sign);
  define_parameter_field(tk, 4, params.phase, 12, ui::real_exponent, ui::any_sign);
  define_parameter_field(tk, 5, params.amplitude, 12, ui::real_exponent, ui::any_sign);
  define_parameter_field(tk, 6, params.damping, 12, ui::real_exponent, ui::non_negative);
  ui::set_form_title(tk, "x[n]=A·rⁿ·cos(2πf·n+Θ)"_cp, title_attr);
  run_linked_form(tk, 30, 12, text, pulsation);
  ui::close_window(tk);
  take_parameter_field(tk, 1, params.length);
  // Field 2 is not taken back; the frequency alone supplies the value used below, whichever of the
  // two fields was typed in.
  take_parameter_field(tk, 3, params.frequency);
  take_parameter_field(tk, 4, params.phase);
  take_parameter_field(tk, 5, params.amplitude);
  take_parameter_field(tk, 6, params.damping);
  // The count includes the pulsation field, although five parameters are taken back.
  if (!form_complete(tk, 6)) return false;

  const std::int32_t length = params.length;
  const long double f = params.frequency.value, tau = params.phase.value;
  // A may be negative or zero, and zero gives a sequence of zeros. The test below is written as
  // !(r > 0) so that a value that is not a number is refused as well.
  const long double a = params.amplitude.value, r = params.damping.value;
  // The label says r ≥ 0, but r = 0 has no logarithm: it is refused.
  if (!length_valid(length) || std::fabs(f) > 0.5L || !in_half_turn(tau) || !(r > 0))
    return refuse(tk);

  tipo_secuencia& x = begin_samples(ctx);
  for (std::int32_t n = 0; n < length; ++n)
    put_sample(x, n, {common::real6(damped_sample(a, r, f, tau, n)), common::real6()});
  const std::string phase_part = tau == 0 ? std::string() : " +2π·"_cp + ui::fixed_text(tau, 3);
  finish_samples(ctx, length,
                 "Sinusoide x[n]="_cp + exponent_form(a) + "·("_cp + exponent_form(r) +
                     ")ⁿ·cos(2π·"_cp + exponent_form(f) + "·n"_cp + phase_part + ")");
  return true;
}

bool generate_complex_exponential(sequence_context& ctx, generation_parameters& params) {
  ui::Toolkit& tk = ctx.tk;
  static const std::string text =
      length_form_line() +
      "Módulo de C :/@\\Fase de C Θ=τ·2π (-½≤τ≤½) :/@·2π\\"
      "Módulo de z :/@\\Fase de z Θ=τ·2π (-½≤τ≤½) :/@·2π"_cp;
  define_parameter_field(tk, 1, params.length);
  define_parameter_field(tk, 2, params.c_modulus, 12, ui::real_exponent, ui::non_negative);
  define_parameter_field(tk, 3, params.c_phase, 12, ui::real_exponent, ui::any_sign);
  define_parameter_field(tk, 4, params.z_modulus, 12, ui::real_exponent, ui::non_negative);
  define_parameter_field(tk, 5, params.z_phase, 12, ui::real_exponent, ui::any_sign);
  ui::set_form_title(tk, "x[n]=C·zⁿ"_cp, title_attr);
  // No fields are linked here, so the ordinary form is enough; both phases are typed directly in
  // turns.
  ui::run_form(tk, 16, 14, text, 1, generation_normal_attr, generation_highlight_attr(tk));
  ui::close_window(tk);
  take_parameter_field(tk, 1, params.length);
  take_parameter_field(tk, 2, params.c_modulus);
  take_parameter_field(tk, 3, params.c_phase);
  take_parameter_field(tk, 4, params.z_modulus);
  take_parameter_field(tk, 5, params.z_phase);
  if (!form_complete(tk, 5)) return false;

  const std::int32_t length = params.length;
  const long double c_modulus = params.c_modulus.value, c_turns = params.c_phase.value;
  const long double z_modulus = params.z_modulus.value, z_turns = params.z_phase.value;
  // A zero modulus of z is refused because its logarithm is needed for each sample. A zero modulus
  // of C is accepted and handled in the loop condition.
  if (!length_valid(length) || !in_half_turn(c_turns) || !in_half_turn(z_turns) || z_modulus == 0)
    return refuse(tk);

  // C·exp(n·Log z): |C|·|z|^n at the angle τC + n·τz turns (the principal argument of z
  // differs from 2π·τz only at τz = -1/2, by a whole turn).
  tipo_secuencia& x = begin_samples(ctx);
  // With C = 0 the loop does not run, which avoids the logarithm of zero; finish_samples still
  // receives the full length.
  for (std::int32_t n = 0; n < length && c_modulus != 0; ++n) {
    // With |C| = 2, |z| = 0.5 and n = 3 this is ln 2 - 3·ln 2 = ln 0.25, so the magnitude is 0.25.
    const long double log_magnitude = std::log(c_modulus) + n * std::log(z_modulus);
    // With phases of 0.25 for C and 0.125 for z, sample 2 lies at 0.5 turn: cosine -1, sine 0.
    const cos_sin angle = of_turns(c_turns + n * z_turns);
    // The two parts are limited separately, so once either is held at the bound the sample may no
    // longer keep its exact angle.
    put_sample(x, n, {common::real6(scaled_part(log_magnitude, angle.cos)),
                      common::real6(scaled_part(log_magnitude, angle.sin))});
  }
  finish_samples(ctx, length,
                 "x[n]=C·zⁿ, C="_cp + exponent_form(c_modulus) + "·exp(j·"_cp +
                     ui::format_real(c_turns, 5, 0) + "·2π), z="_cp + exponent_form(z_modulus) +
                     "·exp(j·"_cp + ui::format_real(z_turns, 5, 0) + "·2π)"_cp);
  return true;
}

}  // namespace signals
