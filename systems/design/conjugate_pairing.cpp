#include <cmath>

#include "systems/design/roots.h"

namespace systems {
namespace {

constexpr long double pairing_band = 1e-8L;

bool is_conjugate_of(common::xcomplex r, common::xcomplex q) {
  return std::fabs(r.R - q.R) < pairing_band && std::fabs(r.I + q.I) < pairing_band;
}

// A multiple complex root is found only to about the m-th root of the stopping value of
// |P|, so its conjugate may lie well outside the band; flattening it to its real part would
// move a pole pair at +-0.9j to the origin. Of a real polynomial's roots, the unpaired one
// in the other half-plane nearest to the conjugate, when nearer than r is to the real axis,
// is taken instead. Returns count when there is none.
std::size_t nearest_mirror(const root_list& found, const std::array<bool, max_roots>& taken,
                           std::size_t i, std::size_t count) {
  const common::xcomplex r = found.r[i];
  const common::xcomplex mirror = common::c_conj(r);
  std::size_t best = count;
  long double best_distance = std::fabs(r.I);
  for (std::size_t j = i + 1; j < count; ++j) {
    const common::xcomplex q = found.r[j];
    if (taken[j] || std::fabs(q.I) <= pairing_band || (q.I < 0) == (r.I < 0)) continue;
    const long double distance = common::c_modulus(common::c_sub(q, mirror));
    if (distance < best_distance) {
      best = j;
      best_distance = distance;
    }
  }
  return best;
}

}  // namespace

root_list pair_conjugates(const root_list& found) {
  root_list paired;
  std::array<bool, max_roots> taken{};
  const std::size_t count = std::min(found.count, max_roots);
  for (std::size_t i = 0; i < count; ++i) {
    if (taken[i]) continue;
    common::xcomplex r = found.r[i];
    std::size_t partner = count;
    if (std::fabs(r.I) > pairing_band) {
      for (std::size_t j = i + 1; j < count && partner == count; ++j)
        if (!taken[j] && is_conjugate_of(r, found.r[j])) partner = j;
      if (partner == count) {
        partner = nearest_mirror(found, taken, i, count);
        // Halfway between the two estimates of the one upper root.
        if (partner != count)
          r = common::c_scale(common::c_add(r, common::c_conj(found.r[partner])), 0.5L);
      }
    }
    if (partner == count) {
      paired.r[paired.count++] = {r.R, 0};
      continue;
    }
    taken[partner] = true;
    paired.r[paired.count++] = {r.R, std::fabs(r.I)};
    paired.r[paired.count++] = {r.R, -std::fabs(r.I)};
  }
  return paired;
}

}  // namespace systems
