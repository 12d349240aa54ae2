// A system record as the arrays the outside tools speak in: b and a of H(z) = B(z^-1) / A(z^-1)
// with K applied to b; the zeros, poles and gain of H(z) = k prod(z - z_i) / prod(z - p_i);
// or second-order sections (second_order_sections.h).
#pragma once

#include <complex>
#include <vector>

#include "systems/design/system_record.h"

namespace convert {

struct coefficient_arrays {
  std::vector<long double> b;  // K * num[0..nnum]
  std::vector<long double> a;  // den[0..nden]
};
coefficient_arrays coefficients_of(const systems::tipo_ficha_filtro& record);

struct root_arrays {
  std::vector<std::complex<long double>> zeros;
  std::vector<std::complex<long double>> poles;
  long double k = 1;
};
root_arrays roots_of(const systems::tipo_ficha_filtro& record);

}  // namespace convert
