// Index arithmetic shared by the index operations: quotients rounded towards -infinity or
// +infinity, and sample reads that see only the defined stretch. Indices are 64-bit here
// because typed shifts and factors can carry a stretch far past the 32-bit range.
#pragma once

#include <cstdint>

#include "common/complex.h"
#include "signals/dsp/sequence_record.h"

namespace signals {

// Pre: divisor >= 1.
constexpr std::int64_t floor_quotient(std::int64_t dividend, std::int64_t divisor) {
  const std::int64_t q = dividend / divisor;
  return dividend % divisor < 0 ? q - 1 : q;
}
constexpr std::int64_t ceiling_quotient(std::int64_t dividend, std::int64_t divisor) {
  return -floor_quotient(-dividend, divisor);
}

// The sample of index n when it lies in inicial .. inicial + nmuestras - 1, else 0 + 0j: a
// value parked one past the end (the editor leaves one there) stays out of the result.
inline common::complex defined_sample(const tipo_secuencia& x, std::int64_t n) {
  if (n < x.inicial || n >= std::int64_t{x.inicial} + x.nmuestras) return {};
  return fetch_sample(x, static_cast<std::int32_t>(n));
}

}  // namespace signals
