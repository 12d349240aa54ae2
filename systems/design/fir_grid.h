// The dense frequency grid of the Remez exchange and the symmetry of the filter it designs.
//
// A linear-phase filter's amplitude is Q(f) P(cos 2 pi f), with P a cosine polynomial and
// Q fixed by the symmetry: 1 (symmetric, odd length), cos(pi f) (symmetric, even), sin(2 pi f)
// (antisymmetric, odd) or sin(pi f) (antisymmetric, even). The exchange approximates
// desired / Q by P with the weight times Q, so the grid avoids the zeros of Q: it starts one
// step above 0 for an antisymmetric filter whose first edge lies below that step, and drops
// its last point when Q vanishes at 0.5 and that point lies beyond 0.5 minus the step.
#pragma once

#include <cstddef>
#include <vector>

#include "systems/design/fir_remez.h"

namespace systems {

struct filter_symmetry {
  bool antisymmetric = false;  // jtype 2 and 3
  bool odd_length = false;
  std::size_t terms = 0;  // cosine terms of P (nfcns)
};

// Pre: nfilt >= 1.
filter_symmetry symmetry_of(int nfilt, int jtype);
// The zero that the symmetry forces at 0.5 (symmetric even, antisymmetric odd).
constexpr bool zero_at_half(const filter_symmetry& s) { return s.antisymmetric == s.odd_length; }
// Q(f) above.
double symmetry_factor(const filter_symmetry& s, double f);

struct grid_point {
  double f = 0;        // normalised frequency
  double desired = 0;  // desired / Q once folded
  double weight = 0;   // weight * Q once folded
  std::size_t band = 0;
};

struct remez_grid {
  std::vector<grid_point> points;  // increasing f
  double step = 0;                 // 0.5 / (grid density * terms)
};

// The desired response of a band at f: fx, times f for the differentiator.
double desired_value(const remez_band& band, int jtype, double f);
// The weight of a band at f: wtx, divided by f for the differentiator's bands with
// fx >= 0.0001 (its relative error is what counts).
double weight_value(const remez_band& band, int jtype, double f);

// Every band from its lower edge in steps of `step`, its last point moved onto its upper
// edge, with the rules at 0 and 0.5 above. Desired values and weights are those of the band,
// not yet folded. Pre: setup has a valid length and type; nbands <= 0 counts as one band.
remez_grid build_grid(const remez_setup& setup, const filter_symmetry& s);

// desired / Q and weight * Q at every point.
void fold_symmetry(remez_grid& grid, const filter_symmetry& s);

}  // namespace systems
