// The order estimate of a prototype given both bands (datos 1): the smallest order whose
// approximation meets alpha_p at Omega_p and alpha_s at Omega_s, as trunc(ratio) + 1, so
// an exact ratio gives one order more than the ratio.
#pragma once

#include <cstdint>

namespace systems {

// The largest prototype order an estimate returns: anything above is refused as too high
// anyway, and the cap keeps twice the order (band types) within the record's order field.
inline constexpr int max_estimated_order = 9999;

// The ratio the order is taken from; Pre: 0 < alpha_p < alpha_s, 0 < Omega_p < Omega_s.
long double order_ratio(std::uint8_t aproximacion, long double alpha_p, long double alpha_s,
                        long double omega_p, long double omega_s);

// trunc(order_ratio) + 1, at most max_estimated_order (an infinite ratio included); 0 when
// the ratio is negative or not a number (edges or attenuations in the wrong order).
int estimate_order(std::uint8_t aproximacion, long double alpha_p, long double alpha_s,
                   long double omega_p, long double omega_s);

}  // namespace systems
