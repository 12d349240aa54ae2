// Shared by the transfer-function tests: the system file fixture (a temporary current
// directory, screens caught at <CtrlAlt>), systems built from their zeros and poles, and the
// check of a system's H(e^jw) round the unit circle against an expected response, in both
// its zero-pole and its coefficient form.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "common/complex.h"
#include "systems/design/polynomial.h"
#include "systems/design/sample_systems.h"
#include "systems/design/system_record.h"
#include "systems/design/system_response.h"
#include "systems/files/system_dialog_fixture.h"

namespace transfer_function_test {

using namespace system_dialog_test;
using common::xcomplex;
using root_values = std::vector<xcomplex>;  // both members of each pair, adjacent

// A valid system given by its zeros and poles, coefficients computed from them.
inline systems::tipo_ficha_filtro given_system(long double K, const root_values& zeros, const root_values& poles) {
  systems::tipo_ficha_filtro r = systems::initial_system();
  r.K = K;
  r.nceros = static_cast<std::uint8_t>(zeros.size());
  r.npolos = static_cast<std::uint8_t>(poles.size());
  for (std::size_t i = 0; i < zeros.size(); ++i) r.ceros[i] = common::narrow(zeros[i]);
  for (std::size_t i = 0; i < poles.size(); ++i) r.polos[i] = common::narrow(poles[i]);
  EXPECT_EQ(systems::compute_coefficients(r), systems::expansion_status::ok);
  r.datos = systems::datos_ceros_y_polos;
  r.tipo = systems::tipo_funcion_transferencia;
  r.aproximacion = systems::aprox_funcion_transferencia;
  r.n = static_cast<std::int16_t>(std::max(zeros.size(), poles.size()));
  r.ok = 1;
  return r;
}

// A pair C·exp(±jθ).
inline root_values pair_at(long double C, long double theta) {
  return {{C * std::cos(theta), C * std::sin(theta)}, {C * std::cos(theta), -C * std::sin(theta)}};
}
inline root_values joined(root_values a, const root_values& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

inline long double distance(xcomplex a, xcomplex b) { return common::c_modulus(common::c_sub(a, b)); }

// H of record against want(w) at 24 frequencies of the unit circle (none of them on a root
// of the test systems), in both forms, relative to |want| (at least 1).
inline void expect_response(const systems::tipo_ficha_filtro& record, const std::function<xcomplex(long double)>& want,
                            long double tolerance) {
  for (int k = 0; k < 24; ++k) {
    const long double w = (k + 0.37L) * std::numbers::pi_v<long double> / 12;
    const xcomplex expected = want(w);
    const long double scale = std::max(1.0L, common::c_modulus(expected));
    EXPECT_LT(distance(systems::evaluate_zero_pole(record, w), expected) / scale, tolerance) << "zero-pole at w = " << w;
    EXPECT_LT(distance(systems::evaluate_coefficients(record, w), expected) / scale, tolerance)
        << "coefficients at w = " << w;
  }
}

inline std::function<xcomplex(long double)> response_of(const systems::tipo_ficha_filtro& r) {
  return [r](long double w) { return systems::evaluate_zero_pole(r, w); };
}

}  // namespace transfer_function_test
