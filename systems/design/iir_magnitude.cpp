#include "systems/design/iir_magnitude.h"

#include <cmath>
#include <limits>

#include "systems/design/iir_decibels.h"

namespace systems {

long double analog_magnitude(const analog_system& system, long double omega) {
  if (std::isinf(omega)) {
    if (system.zeros.size() < system.poles.size()) return 0;
    if (system.zeros.size() == system.poles.size()) return 1;
    return std::numeric_limits<long double>::infinity();
  }
  const common::xcomplex s{0, omega};
  long double m = 1;
  for (const common::xcomplex& zero : system.zeros) m *= common::c_modulus(common::c_sub(s, zero));
  for (const common::xcomplex& pole : system.poles) m /= common::c_modulus(common::c_sub(s, pole));
  return m;
}

long double digital_magnitude(const tipo_ficha_filtro& record, long double w) {
  constexpr long double overflow = 1e38L;
  const common::xcomplex z{std::cos(w), std::sin(w)};
  const long double off_scale = static_cast<long double>(record.limmp) + 10;
  long double m = 1;
  for (std::size_t i = 0; i < zero_count(record); ++i) {
    m *= common::c_modulus(common::c_sub(z, common::widen(record.ceros[i])));
  }
  for (std::size_t i = 0; i < pole_count(record); ++i) {
    const long double d = common::c_modulus(common::c_sub(z, common::widen(record.polos[i])));
    m = d == 0 ? off_scale : m / d;
    if (m > overflow) m = off_scale;
  }
  return m >= overflow ? 1e30L : m;
}

long double gain_for_attenuation(long double alpha, long double magnitude) {
  return modulus_of_attenuation(alpha) / magnitude;
}

gain_reference gain_reference_for(std::uint8_t tipo, std::uint8_t datos, std::uint8_t borde_inferior) {
  gain_reference g;
  if (datos == datos_orden_y_atenuada) {
    g.stopband_attenuation = true;
    g.edge = tipo == tipo_paso_banda && borde_inferior == 0 ? edge_name::a2 : edge_name::a1;
  } else {
    g.edge = tipo == tipo_elimina_banda && borde_inferior == 0 ? edge_name::p2 : edge_name::p1;
  }
  return g;
}

}  // namespace systems
