// The Remez exchange for linear-phase FIR filters (the Parks-McClellan algorithm): the best
// weighted Chebyshev approximation of a piecewise desired response on a dense frequency grid,
// computed in doubles. The exchange returns the first half of the impulse response; the
// caller mirrors it (fir_design.h).
#pragma once

#include <array>
#include <cstddef>

#include "systems/design/system_record.h"

namespace systems {

inline constexpr int remez_min_length = 3;
inline constexpr int remez_max_length = 33;
inline constexpr int remez_grid_density = 16;  // grid points per extremal frequency
inline constexpr int remez_max_iterations = 50;
// Cosine terms of the longest filter, and the extremal frequencies of its reference.
inline constexpr std::size_t remez_max_terms = (remez_max_length + 1) / 2;
inline constexpr std::size_t remez_max_extremals = remez_max_terms + 1;

// jtype: what the filter approximates, and so its symmetry.
inline constexpr int jtype_multiband = 1;       // symmetric taps
inline constexpr int jtype_differentiator = 2;  // antisymmetric; desired fx * f
inline constexpr int jtype_hilbert = 3;         // antisymmetric

// One band: edges as normalised frequency (0 to 0.5), the desired value fx and the weight wtx.
struct remez_band {
  double low = 0;
  double high = 0;
  double desired = 0;
  double weight = 1;
};

struct remez_setup {
  int nfilt = 0;  // filter length L
  int jtype = jtype_multiband;
  int nbands = 0;                             // 0 or less is taken as 1
  std::array<remez_band, max_bands> bands{};  // in increasing order of frequency
};

enum remez_code : int {
  remez_done = 0,
  remez_bad_length = 1,     // nfilt outside 3..33
  remez_bad_type = 2,       // jtype outside 1..3
  remez_not_converged = 3,  // the deviation fell between two iterations; the filter is kept
  // Our own: the grid has fewer points than the reference needs (bands too narrow for the
  // length), or a weight or desired value leaves the finite positive doubles. No filter.
  remez_degenerate = 4,
};

struct remez_result {
  remez_code code = remez_done;
  // h[1..(nfilt + 1) div 2] at half[0..]; for an antisymmetric filter of odd length the last
  // of them is the middle tap, 0. All zero unless code is remez_done or remez_not_converged.
  std::array<double, remez_max_terms> half{};
  std::size_t half_length = 0;
  double deviation = 0;  // the weighted ripple of the last reference
  int iterations = 0;
  // The frequencies of the last reference, increasing.
  std::array<double, remez_max_extremals> extremals{};
  std::size_t extremal_count = 0;
};

// Pre: none; every input ends in a code. At most remez_max_iterations exchanges; reaching
// the limit ends without error.
remez_result remez_exchange(const remez_setup& setup);

}  // namespace systems
