/*
 * Evaluates one complex function on one sample, chosen by a switch. Results that can outgrow the
 * bound pass through saturated, which clamps each part separately; the rest are returned as
 * computed.
 */
#include "signals/dsp/sample_values.h"

#include <cmath>

#include "common/real6.h"
#include "signals/dsp/saturation.h"

namespace signals {
namespace {

using common::xcomplex;

xcomplex saturated(xcomplex z) { return {saturate(z.R), saturate(z.I)}; }

xcomplex real_only(long double r) { return {r, 0}; }

bool is_zero(xcomplex x) { return x.R == 0 && x.I == 0; }

// Beyond ln(10^38) the modulus alone would pass the bound: only the quadrant is kept.
xcomplex exponential(xcomplex x) {
  static const long double largest_exponent = std::log(saturation_bound);
  // The sine and cosine still give the signs, and a zero stays zero: x = 100 + 0j yields 10^38 +
  // 0j.
  if (x.R > largest_exponent)
    return {saturation_bound * sign_of(std::cos(x.I)), saturation_bound * sign_of(std::sin(x.I))};
  return common::c_exp(x);
}

}  // namespace

xcomplex sample_function_value(sample_function f, xcomplex x) {
  switch (f) {
    case sample_function::exponential: return saturated(exponential(x));
    // The logarithm has no finite value at zero, so 0 + 0j stands in for it.
    case sample_function::logarithm: return is_zero(x) ? xcomplex{} : saturated(common::c_log(x));
    case sample_function::real_part: return real_only(x.R);
    case sample_function::imaginary_part: return real_only(x.I);
    case sample_function::modulus: return real_only(saturate(common::c_modulus(x)));
    case sample_function::phase: return real_only(common::c_argument(x));
    case sample_function::conjugate: return common::c_conj(x);
    // A zero sample has no reciprocal and is left as it is.
    case sample_function::reciprocal: return is_zero(x) ? x : saturated(common::c_reciprocal(x));
    case sample_function::sign: return {sign_of(x.R), sign_of(x.I)};
    case sample_function::square: return saturated(common::c_square(x));
    case sample_function::square_root: return common::c_sqrt(x);
  }
  return x;
}

xcomplex cosine_value(xcomplex x, long double tau) {
  // tau counts whole turns, so 0.25 adds π/2 to the real part alone. The cosine grows
  // exponentially with the imaginary part, hence the clamp.
  return saturated(common::c_cos({x.R + 2 * common::real6_pi() * tau, x.I}));
}

}  // namespace signals
