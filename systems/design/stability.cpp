#include <algorithm>

#include "systems/design/roots.h"

namespace systems {

bool has_root_on_or_outside_unit_circle(std::span<const common::complex> roots) {
  return std::any_of(roots.begin(), roots.end(), [](const common::complex& r) {
    return common::c_modulus(common::widen(r)) >= 1;
  });
}

}  // namespace systems
