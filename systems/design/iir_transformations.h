// Frequency transformations of the low-pass prototype in the s-plane: low-pass (a copy),
// high-pass (s -> 1/s), band-pass (s -> (s^2 + Omega_0^2) / s) and band-stop (s ->
// s / (s^2 + Omega_0^2)). The prototype's edges were mapped so that the prototype needs no
// further scaling. Conjugate pairs stay adjacent and exact; real roots stay real.
#pragma once

#include <cstdint>

#include "systems/design/iir_types.h"

namespace systems {

// Poles and zeros kept; negative attenuation zeros left out. Taken by value: a prototype
// that is not needed afterwards is moved in rather than copied.
analog_system to_low_pass(analog_system prototype);
// Every pole and zero p becomes 1/p; the zeros at infinity become as many zeros at the
// origin (and are no longer counted at infinity); every positive attenuation zero Omega
// becomes 1/Omega, zero and negative ones are left out.
analog_system to_high_pass(const analog_system& prototype);
// Every pole p gives the two roots of s^2 - p s + Omega_0^2 = 0; a zero j w gives
// j (w + sqrt(w^2 + 4 Omega_0^2)) / 2 and its conjugate; the zeros at infinity give as many
// zeros at the origin and stay counted at infinity too; an attenuation zero w becomes
// |(w + sqrt(w^2 + 4 Omega_0^2)) / 2|.
analog_system to_band_pass(const analog_system& prototype, long double centre);
// The band-pass rules applied to 1/p and 1/w; every zero at infinity becomes the pair
// +-j Omega_0 (none is left at infinity); an attenuation zero 0 stays 0.
analog_system to_band_stop(const analog_system& prototype, long double centre);

// The transformation of `tipo` 0..3 (any other code is treated as a low-pass).
analog_system transform_prototype(std::uint8_t tipo, analog_system prototype, long double centre);

}  // namespace systems
