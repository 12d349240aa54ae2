// H(z) of a system record evaluated on the unit circle, z = e^jw, in extended precision, and
// one step of its difference equation. Both forms of the record describe the same H(z), so
// the two evaluations agree on a consistent record; the response plots work from the
// zero-pole form.
#pragma once

#include <cstddef>

#include "common/complex.h"
#include "systems/design/system_record.h"

namespace systems {

// K * prod(z - ceros[i]) / prod(z - polos[i]) at z = e^jw. At a pole the division by 0 gives
// infinities (or NaN), never a trap.
common::xcomplex evaluate_zero_pole(const tipo_ficha_filtro& record, long double w);

// K * sum(num[i] z^-i) / sum(den[i] z^-i) at z = e^jw, den[0] as stored. A zero denominator
// gives infinities as above.
common::xcomplex evaluate_coefficients(const tipo_ficha_filtro& record, long double w);

// The output y[m] of the difference equation
//   y[m] = K * sum_{i=0..nnum} num[i] x[m-i] - sum_{i=1..nden} den[i] y[m-i]
// with den[0] taken as 1: past_input(i) gives x[m-i] for i = 0..nnum, past_output(i) gives
// y[m-i] for i = 1..nden (both as xcomplex; zero before the start of the signal). The real
// coefficients multiply both parts.
template <class PastInput, class PastOutput>
common::xcomplex difference_equation_output(const tipo_ficha_filtro& record,
                                            PastInput&& past_input, PastOutput&& past_output) {
  common::xcomplex acc;
  for (std::size_t i = 0; i <= numerator_degree(record); ++i) {
    acc = common::c_add(acc, common::c_scale(past_input(i), record.num[i]));
  }
  acc = common::c_scale(acc, record.K);
  for (std::size_t i = 1; i <= denominator_degree(record); ++i) {
    acc = common::c_sub(acc, common::c_scale(past_output(i), record.den[i]));
  }
  return acc;
}

}  // namespace systems
