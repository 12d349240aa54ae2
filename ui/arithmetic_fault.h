// Arithmetic faults of the evaluator, detected on the result instead of trapping.
#pragma once

#include <cmath>
#include <optional>

namespace ui {

// The result of one arithmetic step, or nothing when it faulted: an overflow shows as an
// infinity, an invalid operation as a NaN.
inline std::optional<long double> unless_faulted(long double result) {
  if (!std::isfinite(result)) return std::nullopt;
  return result;
}

}  // namespace ui
