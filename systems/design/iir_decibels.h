// The decibel relations the IIR design keeps returning to.
#pragma once

#include <cmath>

namespace systems {

// 10^(alpha / 10) - 1 for an attenuation alpha in dB: the squared ripple factor
// (epsilon^2) of an approximation whose attenuation is alpha at its band edge. Exact for the
// small passband attenuations (0.01 dB) where 10^(alpha / 10) lies close to 1.
inline long double ripple_power(long double alpha) {
  return std::expm1(alpha * std::log(10.0L) / 10);
}

// 10^(-alpha / 20): the modulus that an attenuation of alpha dB stands for.
inline long double modulus_of_attenuation(long double alpha) {
  return std::pow(10.0L, -alpha / 20);
}

// -20 log10 |H|; +infinity for |H| = 0.
inline long double attenuation_of_modulus(long double modulus) {
  return -20 * std::log10(modulus);
}

}  // namespace systems
