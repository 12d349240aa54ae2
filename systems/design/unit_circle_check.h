// The test of a stored root against the unit circle, which the plain code takes from a
// hypot call, decided from the squared modulus instead where an error bound covering both
// ways proves the same outcome; elsewhere the caller runs the plain test.
//
// The bound assumes the library's extended hypot within 2^-60 of the exact modulus in
// relative terms (it is documented within one unit in the last place, 2^-63).
#pragma once

#include <optional>

#include "common/complex.h"

namespace systems {

// c_modulus(widen(root)) >= 1, decided on R^2 + I^2 away from the unit circle.
std::optional<bool> verified_on_or_outside_unit_circle(const common::complex& root);

}  // namespace systems
