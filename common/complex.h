// Complex values: `complex` is the stored form (two 6-byte reals, R then I); `xcomplex` is the
// extended-precision form every helper computes in. No helper traps: out-of-range results
// come back as infinities (or NaN) in long double and saturate when narrowed.
#pragma once

#include "common/real6.h"

namespace common {

struct complex {
  real6 R;
  real6 I;
};
static_assert(sizeof(complex) == 12 && alignof(complex) == 1);

struct xcomplex {
  long double R = 0;
  long double I = 0;
};

inline xcomplex widen(const complex& z) { return {z.R, z.I}; }
inline complex narrow(const xcomplex& z) { return {real6(z.R), real6(z.I)}; }

// The small operations are inline: out of line, every call passes its operands through
// memory, which for the extended format costs more than the arithmetic.
inline xcomplex c_add(xcomplex a, xcomplex b) { return {a.R + b.R, a.I + b.I}; }
inline xcomplex c_sub(xcomplex a, xcomplex b) { return {a.R - b.R, a.I - b.I}; }
inline xcomplex c_mul(xcomplex a, xcomplex b) { return {a.R * b.R - a.I * b.I, a.R * b.I + a.I * b.R}; }
// Pre: b is not 0 (the caller tests). A zero divisor gives no trap: each non-zero part of a
// becomes an infinity of its sign, a zero part stays 0.
xcomplex c_div(xcomplex a, xcomplex b);
inline xcomplex c_scale(xcomplex a, long double k) { return {a.R * k, a.I * k}; }
// 1/a; for a = 0 as c_div(1, 0).
xcomplex c_reciprocal(xcomplex a);
inline xcomplex c_conj(xcomplex a) { return {a.R, -a.I}; }
inline xcomplex c_square(xcomplex a) { return {a.R * a.R - a.I * a.I, 2 * a.R * a.I}; }
long double c_modulus(xcomplex a);
// In (-pi, pi]; +-pi/2 on the imaginary axis; 0 for 0. The negative real axis gives pi,
// whatever the sign of a zero imaginary part.
long double c_argument(xcomplex a);
// Principal logarithm ln|z| + j arg z. ln 0 is -infinity: a caller that wants something else
// for a zero argument tests for it.
xcomplex c_log(xcomplex a);
xcomplex c_exp(xcomplex a);
// Principal square root (real part >= 0; on the negative real axis +j*sqrt|x|).
xcomplex c_sqrt(xcomplex a);
xcomplex c_cos(xcomplex a);
xcomplex c_polar(long double modulus, long double angle);

// -1, 0 or +1 (0 for a NaN).
int sign(long double x);
// sin x / cos x (finite for every finite x: no long double is an odd multiple of pi/2).
long double tangent(long double x);
long double hyperbolic_cosine(long double x);
// Pre: x >= 1 (below it the result is NaN).
long double inverse_hyperbolic_cosine(long double x);
// x^y = |x|^y, negated when x < 0 and y rounded to the nearest integer (halves away from
// zero) is odd: integer powers of a negative base keep their sign. For x = 0: 0 when y > 0,
// 1 when y = 0, +infinity when y < 0.
long double power(long double x, long double y);
// Pre: x > 0 (0 gives -infinity, a negative x NaN). The long double nearest 10^k gives k
// exactly (|k| <= 27), so the integer part of the result counts digits.
long double log10_of(long double x);
// The angle brought into (-pi, pi] by whole turns (an exact remainder, whatever the size);
// -pi itself becomes pi. A non-finite angle gives NaN.
long double wrap_angle(long double angle);

}  // namespace common
