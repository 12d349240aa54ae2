// The attenuations the prototype is designed for, and the band-pass stopband edge that is
// temporarily replaced by the mirror image of the other one.
//
// A band-pass design with Butterworth or Chebychev approximation and a given stopband meets
// the smaller of its two stopband attenuations first (at that edge, or at the mirror image of
// that edge about the passband when the passband is known); the design then checks the other
// edge and designs again when it falls short. A band-stop design with Butterworth or inverse
// Chebychev approximation and a given passband does the same with its two passband
// attenuations, starting from the larger one.
#pragma once

#include <cstdint>
#include <optional>

#include "systems/design/iir_types.h"

namespace systems {

// Which stopband edge is replaced by Omega_p1 * Omega_p2 / (the other stopband edge).
enum class mirrored_edge : std::uint8_t { none, lower, upper };

struct design_attenuations {
  long double passband = 0;  // alpha_p, dB
  long double stopband = 0;  // alpha_s, dB
  mirrored_edge mirror = mirrored_edge::none;
};

struct attenuation_choice {
  design_attenuations attenuations;
  std::optional<std::uint8_t> marca_borde;  // set only by the two compared cases
};

// The first choice: alpha_s = aa1 and alpha_p = ap1 except in the two compared cases.
attenuation_choice choose_design_attenuations(const iir_specification& filter);

// The band-pass choice of meeting the stopband attenuation of one edge: alpha_s from that
// edge (lower: aa1, upper: aa2), and the other edge mirrored when the passband is known
// (datos 1, or the Chebychev approximation).
attenuation_choice band_pass_stopband_choice(const iir_specification& filter, bool lower_edge);

// The edges with the mirrored one replaced (unchanged for mirrored_edge::none).
band_edges with_mirrored_edge(band_edges edges, mirrored_edge mirror);

// The band-pass and band-stop cases whose two edge attenuations are compared.
bool compares_stopband_edges(const iir_specification& filter);
bool compares_passband_edges(const iir_specification& filter);

}  // namespace systems
