#include "systems/design/unit_circle_check.h"

namespace systems {
namespace {

// A stored part has 40 significant bits, so R^2 + I^2 of stored parts is within 2^-62 of its
// exact value: beyond 2^-40 from 1, the modulus (within 2^-60) is on the same side of 1.
constexpr long double circle_margin = 0x1p-40L;

}  // namespace

std::optional<bool> verified_on_or_outside_unit_circle(const common::complex& root) {
  const common::xcomplex r = common::widen(root);
  const long double square = r.R * r.R + r.I * r.I;
  if (square < 1 - circle_margin) return false;
  if (square > 1 + circle_margin) return true;
  return std::nullopt;
}

}  // namespace systems
