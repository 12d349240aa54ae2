/*
 * Copies a system record into plain arrays for the table and section writers, with the gain
 * multiplied into b in one form and kept apart as k in the other.
 */
#include "convert/system_arrays.h"

namespace convert {

coefficient_arrays coefficients_of(const systems::tipo_ficha_filtro& record) {
  coefficient_arrays arrays;
  const long double K = record.K;
  // The degree is inclusive, so degree 2 gives three coefficients.
  for (std::size_t i = 0; i <= systems::numerator_degree(record); ++i) arrays.b.push_back(K * record.num[i]);
  for (std::size_t i = 0; i <= systems::denominator_degree(record); ++i) arrays.a.push_back(record.den[i]);
  return arrays;
}

root_arrays roots_of(const systems::tipo_ficha_filtro& record) {
  root_arrays arrays;
  for (std::size_t i = 0; i < systems::zero_count(record); ++i)
    arrays.zeros.emplace_back(record.ceros[i].R, record.ceros[i].I);
  for (std::size_t i = 0; i < systems::pole_count(record); ++i)
    arrays.poles.emplace_back(record.polos[i].R, record.polos[i].I);
  arrays.k = record.K;
  return arrays;
}

}  // namespace convert
