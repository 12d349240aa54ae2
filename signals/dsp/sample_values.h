// The values of the "Muestra a muestra" functions, one sample at a time. Every result part
// beyond ±10^38 (an infinite value to the rest of the program) is held at ±10^38, so that
// storing it never leaves the 6-byte real's range.
#pragma once

#include "common/complex.h"

namespace signals {

// Entries 1..11 of the pop-up, in its order (the cosine and the quantiser have forms).
enum class sample_function {
  exponential = 1,
  logarithm,
  real_part,
  imaginary_part,
  modulus,
  phase,
  conjugate,
  reciprocal,
  sign,
  square,
  square_root,
};

common::xcomplex sample_function_value(sample_function f, common::xcomplex x);

// cos(x + 2π·tau), the complex cosine.
common::xcomplex cosine_value(common::xcomplex x, long double tau);

}  // namespace signals
