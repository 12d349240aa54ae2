// The mid-rise quantiser of "Cuantificación": 2^bits levels ±Δ/2, ±3Δ/2, … over the dynamic
// range ±M, Δ = 2M / 2^bits.
#pragma once

#include <cstdint>

#include "common/random.h"

namespace signals {

struct quantiser {
  long double step;   // Δ
  long double range;  // M
};

// Pre: range > 0 and 1 <= bits <= 16. 2^bits is formed exactly, so that level boundaries
// fall exactly on multiples of Δ.
quantiser make_quantiser(std::int16_t bits, long double range);

// The level of v. Magnitudes beyond M take the outermost level; a magnitude exactly on a
// boundary (M included) goes to the level below it. 0 lies on the middle boundary and goes
// to +Δ/2 or -Δ/2 by one draw of random.
long double quantise(const quantiser& q, long double v, common::Random& random);

}  // namespace signals
