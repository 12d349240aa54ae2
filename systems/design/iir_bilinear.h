// The bilinear transform z = (1 + s) / (1 - s), which maps the pre-warped analog frequency
// Omega = tan(w / 2) onto the digital frequency w.
#pragma once

#include "systems/design/iir_types.h"

namespace systems {

// (1 - sigma^2 - Omega^2) / ((1 - sigma)^2 + Omega^2) + j 2 Omega / ((1 - sigma)^2 + Omega^2)
// for s = sigma + j Omega: conjugates map to exact conjugates, real roots to real ones.
common::xcomplex bilinear(common::xcomplex s);

// Every pole and zero mapped (the pairs of a circle first, by append_circle_images), the
// zeros at infinity appended as zeros at z = -1, every attenuation zero Omega replaced by
// arctan(Omega), that is w / 2.
digital_system to_digital(const analog_system& analog);

}  // namespace systems
