/*
 * Maps a value to the midpoint of its quantiser step, working on the magnitude and restoring the
 * sign last.
 */
#include "signals/dsp/quantiser.h"

#include <cmath>

#include "signals/dsp/saturation.h"

namespace signals {

quantiser make_quantiser(std::int16_t bits, long double range) {
  return {range * 2 / std::ldexp(1.0L, bits), range};
}

long double quantise(const quantiser& q, long double v, common::Random& random) {
  if (v == 0) return q.step * (static_cast<long double>(random.next_below(2)) - 0.5L);
  const long double magnitude = std::fmin(std::fabs(v), q.range);
  long double level = std::trunc(magnitude / q.step);
  // With step 0.5, v = 0.5 gives level 1, lowered to 0: the result is 0.25.
  if (magnitude == level * q.step) level -= 1;
  return q.step * (level + 0.5L) * sign_of(v);
}

}  // namespace signals
