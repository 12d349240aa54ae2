#include "systems/design/iir_prewarp.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace systems {

long double prewarp(long double w) {
  // The long double nearest pi lies above pi, so tan(pi / 2) would come out hugely negative;
  // every smaller w is below pi and gives a positive tangent.
  if (w >= std::numbers::pi_v<long double>) return std::numeric_limits<long double>::infinity();
  return std::tan(w / 2);
}

band_edges prewarped_edges(const iir_specification& filter) {
  band_edges e{filter.wp1, filter.wp2, filter.wa1, filter.wa2};
  const bool both = is_band_type(filter.tipo);
  if (passband_used(filter)) {
    e.p1 = prewarp(filter.wp1);
    if (both) e.p2 = prewarp(filter.wp2);
  }
  if (stopband_used(filter)) {
    e.a1 = prewarp(filter.wa1);
    if (both) e.a2 = prewarp(filter.wa2);
  }
  return e;
}

}  // namespace systems
