/*
 * Multiplies and divides distances to the roots to get a magnitude with the gain left out, either
 * in the s-plane or on the unit circle, and turns such a magnitude into a gain. The edge chosen by
 * gain_reference_for says where the magnitude has to be taken before it is passed to
 * gain_for_attenuation.
 */
#include "systems/design/iir_magnitude.h"

#include <cmath>
#include <limits>

#include "systems/design/iir_decibels.h"

namespace systems {

long double analog_magnitude(const analog_system& system, long double omega) {
  // With both zeros and poles present, the products below would end in infinity divided by
  // infinity, which is NaN, so the limit is taken from the root counts.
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
  // A root stored with the same image as the one before it (the multiple zeros at +-1 of
  // the standard designs) gives the same factor: it is taken over rather than computed again.
  auto distance = [&z](const std::array<common::complex, max_roots>& roots, std::size_t i, long double& last) {
    // Index 0 is computed afresh, so the distance left in last by the final zero cannot leak into
    // the first pole.
    if (i == 0 || !(roots[i].R == roots[i - 1].R && roots[i].I == roots[i - 1].I)) {
      last = common::c_modulus(common::c_sub(z, common::widen(roots[i])));
    }
    return last;
  };
  long double m = 1;
  long double last = 0;
  for (std::size_t i = 0; i < zero_count(record); ++i) m *= distance(record.ceros, i, last);
  for (std::size_t i = 0; i < pole_count(record); ++i) {
    const long double d = distance(record.polos, i, last);
    // The product so far is dropped here: with limmp 1, a pole at distance 0 gives 11, and a next
    // pole at distance 0.5 makes it 22.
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
