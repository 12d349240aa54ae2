// The four low-pass prototypes: Butterworth, Chebychev, inverse Chebychev and elliptic
// (the last by three Landen transformations). Each gives the poles and finite zeros of an
// order-n prototype, its zeros at infinity and its attenuation zeros, with every complex
// pole or zero followed by its exact conjugate and, for odd n, the real pole last.
#pragma once

#include <cstdint>

#include "systems/design/iir_types.h"

namespace systems {

struct prototype_request {
  int n = 1;                    // Pre: n >= 1
  long double passband = 1;     // Omega_p
  long double stopband = 2;     // Omega_s
  long double alpha_p = 1;      // dB
  long double alpha_s = 40;     // dB
  bool passband_given = true;   // the free constant from alpha_p at Omega_p, else from alpha_s
  bool images_only = false;     // only the z-plane images of the poles will be stored
};

// The angle of the i-th pole of a Butterworth circle, pi/2 + (2i - 1) pi / 2n (i from 1).
long double pole_angle(int i, int n);
// cos((2i - 1) pi / 2n); exactly 0 for the middle term of an odd n, where the computed
// cosine would be a tiny number of either sign.
long double half_odd_cosine(int i, int n);

// Radius Omega_p (10^(alpha_p/10) - 1)^(-1/2n), or the same from Omega_s and alpha_s. No
// finite zeros, n zeros at infinity, n attenuation zeros at 0. With images_only the pairs
// are left to `circle`.
analog_system butterworth_prototype(const prototype_request& request);
// Poles on an ellipse through Omega_p; no finite zeros, n zeros at infinity; attenuation
// zeros Omega_p cos((2i - 1) pi / 2n), negative ones included.
analog_system chebychev_prototype(const prototype_request& request);
// Poles the reciprocals of a Chebychev ellipse scaled by Omega_s; zeros +-j Omega_s /
// cos((2i - 1) pi / 2n); one zero at infinity for odd n; n attenuation zeros at 0.
analog_system inverse_chebychev_prototype(const prototype_request& request);
// Zeros +-j Omega_m X_i, Omega_m = sqrt(Omega_p Omega_s); one zero at infinity for odd n;
// attenuation zeros 0 (odd n) and Omega_p Omega_s / Im(zero) for every finite zero.
analog_system elliptic_prototype(const prototype_request& request);

// The prototype of `aproximacion` 0..3 (any other code gives the Butterworth one).
analog_system approximate(std::uint8_t aproximacion, const prototype_request& request);

}  // namespace systems
