/*
 * Tells whether a root has modulus 1 or more, computing the widened modulus only where no verified
 * answer exists; an empty list gives false.
 */
#include <algorithm>
#include <optional>

#include "systems/design/roots.h"
#include "systems/design/unit_circle_check.h"

namespace systems {

bool has_root_on_or_outside_unit_circle(std::span<const common::complex> roots) {
  return std::any_of(roots.begin(), roots.end(), [](const common::complex& r) {
    if (const std::optional<bool> verified = verified_on_or_outside_unit_circle(r)) return *verified;
    return common::c_modulus(common::widen(r)) >= 1;
  });
}

}  // namespace systems
