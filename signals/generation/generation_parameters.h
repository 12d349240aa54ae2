// The values last typed into every generation form, kept for the whole run so that each form
// opens with what the user gave it the previous time (refused values included). A parameter
// shared by several forms is one value: the length L is the same in all of them.
#pragma once

#include <cstdint>

#include "common/real6.h"
#include "ui/toolkit.h"

namespace signals {

// A real whose undefined state is a value below undefined_below; making it undefined stores
// undefined_value (which lies below the limit).
struct sentinel_real {
  common::real6 value;
  long double undefined_below;
  long double undefined_value;

  bool undefined() const { return static_cast<long double>(value) < undefined_below; }
  void make_undefined() { value = undefined_value; }
};

// A real with its own undefined flag beside it.
struct flagged_real {
  common::real6 value;
  bool undefined = false;
};

// Integer parameters (lengths, positions, durations, the first voice sample) are undefined
// when negative; making one undefined stores -1.
constexpr std::int32_t undefined_count = -1;

struct generation_parameters {
  // Shared by the elementary signals, the impulse responses, the windows and the difference
  // equation.
  std::int32_t length = 512;    // L
  std::int32_t position = 0;    // m
  std::int32_t duration = 10;   // D

  // Damped sinusoid. Its pulsation is a form-only value recomputed from frequency.
  sentinel_real frequency{0.25L, -0.5L, -1.0L};
  sentinel_real phase{0.0L, -1.0L, -2.0L};   // turns
  flagged_real amplitude{1.0L, false};
  sentinel_real damping{1.0L, 0.0L, -1.0L};  // r

  // Complex exponential C·z^n.
  sentinel_real c_modulus{1.0L, 0.0L, -1.0L};
  flagged_real c_phase{0.0L, false};         // turns
  sentinel_real z_modulus{1.0L, 0.0L, -1.0L};
  flagged_real z_phase{0.0L, false};         // turns

  // Voice segment: recording number (never undefined) and first sample (from 1).
  std::int16_t voice_segment = 1;
  std::int32_t first_voice_sample = 1;

  // Gaussian noise power in dB.
  flagged_real noise_power{10.0L, false};

  // Impulse responses. Their pulsations are form-only values, as for the sinusoid.
  sentinel_real cutoff_frequency{0.25L, 0.0L, -1.0L};  // low-pass and high-pass
  sentinel_real centre_frequency{0.25L, 0.0L, -1.0L};  // band-stop, band-pass, Hilbert
  sentinel_real bandwidth{0.2L, 0.0L, -1.0L};          // Bf

  // Kaiser window; undefined at start.
  sentinel_real kaiser_beta{-1.0L, 0.0L, -1.0L};

  // Difference equation y[n] = a·y[n-1] + b·y[n-2] + c; all undefined at start.
  flagged_real a{0.0L, true};
  flagged_real b{0.0L, true};
  flagged_real c{0.0L, true};
  flagged_real y_m{0.0L, true};
  flagged_real y_m1{0.0L, true};
};

// Sets every parameter to its value at program start.
void init_generation_parameters(generation_parameters& params);

// Field binding. define_parameter_field fills form entry n so that it edits the parameter in
// place and opens empty when the parameter is undefined; every such field may be left
// undefined. After the form (accepted or cancelled) take_parameter_field makes the parameter
// undefined when the field was left empty.

// Integer parameters: 32-bit fields of width 9 that accept no negative value.
void define_parameter_field(ui::Toolkit& tk, int n, std::int32_t& param);
void take_parameter_field(const ui::Toolkit& tk, int n, std::int32_t& param);

// Real parameters: kind is ui::real_fixed or ui::real_exponent, sign_rule a ui::sign_rule_kind.
void define_parameter_field(ui::Toolkit& tk, int n, sentinel_real& param, int width, int kind,
                            int sign_rule);
void take_parameter_field(const ui::Toolkit& tk, int n, sentinel_real& param);
void define_parameter_field(ui::Toolkit& tk, int n, flagged_real& param, int width, int kind,
                            int sign_rule);
void take_parameter_field(const ui::Toolkit& tk, int n, flagged_real& param);

}  // namespace signals
