#include "systems/design/iir_bilinear.h"

#include <cmath>
#include <cstddef>

namespace systems {

common::xcomplex bilinear(common::xcomplex s) {
  const long double sigma = s.R;
  const long double omega = s.I;
  const long double d = (1 - sigma) * (1 - sigma) + omega * omega;
  return {(1 - sigma * sigma - omega * omega) / d, 2 * omega / d};
}

digital_system to_digital(const analog_system& analog) {
  digital_system d;
  d.poles.reserve(analog.poles.size());
  d.zeros.reserve(analog.zeros.size() + static_cast<std::size_t>(analog.zeros_at_infinity));
  d.attenuation_zeros.reserve(analog.attenuation_zeros.size());
  for (const common::xcomplex& p : analog.poles) d.poles.push_back(bilinear(p));
  for (const common::xcomplex& z : analog.zeros) d.zeros.push_back(bilinear(z));
  d.zeros.insert(d.zeros.end(), static_cast<std::size_t>(analog.zeros_at_infinity), common::xcomplex{-1, 0});
  for (const long double omega : analog.attenuation_zeros) d.attenuation_zeros.push_back(std::atan(omega));
  return d;
}

}  // namespace systems
