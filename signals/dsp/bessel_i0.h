// The modified Bessel function of the first kind and order zero, as the Kaiser window uses it.
#pragma once

namespace signals {

// I0(x) by its power series sum of ((x/2)^i / i!)^2, stopped after the first term whose
// square falls below 1e-8 of the sum so far, and after 25 terms at most: close to 1e-8
// relative for the arguments of a recommended Kaiser window (beta up to about 6), and a
// partial sum below the true value for much larger arguments.
long double bessel_i0(long double x);

}  // namespace signals
