#include "systems/design/iir_bilinear.h"

#include <cmath>
#include <cstddef>

#include "systems/design/iir_circle_images.h"

namespace systems {

common::xcomplex bilinear(common::xcomplex s) {
  const long double sigma = s.R;
  const long double omega = s.I;
  const long double d = (1 - sigma) * (1 - sigma) + omega * omega;
  return {(1 - sigma * sigma - omega * omega) / d, 2 * omega / d};
}

digital_system to_digital(const analog_system& analog) {
  digital_system d;
  const std::size_t circle_poles = analog.circle ? static_cast<std::size_t>(analog.circle->n / 2 * 2) : 0;
  d.poles.reserve(circle_poles + analog.poles.size());
  if (analog.circle) append_circle_images(*analog.circle, d.poles);
  d.zeros.reserve(analog.zeros.size() + static_cast<std::size_t>(analog.zeros_at_infinity));
  d.attenuation_zeros.reserve(analog.attenuation_zeros.size());
  // The image of a conjugate is the conjugate of the image, bit for bit (the same squares,
  // and 2 omega / d changes only its sign), so the second member of a pair is not mapped again.
  for (std::size_t i = 0; i < analog.poles.size(); ++i) {
    const common::xcomplex& p = analog.poles[i];
    const bool conjugate_of_previous =
        i > 0 && p.I != 0 && p.R == analog.poles[i - 1].R && p.I == -analog.poles[i - 1].I;
    d.poles.push_back(conjugate_of_previous ? common::c_conj(d.poles.back()) : bilinear(p));
  }
  for (const common::xcomplex& z : analog.zeros) d.zeros.push_back(bilinear(z));
  d.zeros.insert(d.zeros.end(), static_cast<std::size_t>(analog.zeros_at_infinity), common::xcomplex{-1, 0});
  // atan(+-0) is +-0 exactly: the frequent zero frequencies need no call.
  for (const long double omega : analog.attenuation_zeros) {
    d.attenuation_zeros.push_back(omega == 0 ? omega : std::atan(omega));
  }
  return d;
}

}  // namespace systems
