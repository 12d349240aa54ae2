// The second root search, for the polynomials on which Laguerre's search from its one start
// point fails although their roots are easy: it falls into an iteration cycle (the equiripple
// differentiators of length 28 and 32) or lands where both derivatives vanish (z^32 - 1).
//
// The Aberth-Ehrlich iteration moves all roots at once: each approximation z_k takes the
// Newton correction N = P/P' damped by the others, z_k -= N / (1 - N * sum 1/(z_k - z_j))
// (O. Aberth, Math. Comp. 27 (1973) 339-344; L. W. Ehrlich, Comm. ACM 10 (1967) 107-108).
// It needs no deflation and no start point near a root. The start points lie on circles
// whose radii come from the upper convex hull of the points (k, log|a_k|), as many on each
// circle as the hull's edge spans, turned off the real axis (D. A. Bini, Numer. Algorithms 13
// (1996) 179-200).
#pragma once

#include "systems/design/roots.h"

namespace systems {

// Roots of p (ascending powers) under the rules of laguerre_roots: leading coefficients below
// 1e-12 are dropped, exact zeros of a[0] give roots at 0, and a root counts as found when its
// last correction is below settings.tolerance times its modulus, or when |P| there is at most
// 1e-12 for P made monic and no more than the rounding error of its evaluation (a multiple
// root). All must be found within settings.iteration_limit sweeps, else roots_not_converged
// (also for a coefficient or an iterate that is not finite). Never returns a NaN root.
root_code simultaneous_roots(const complex_polynomial& p, const laguerre_settings& settings, root_list& found);

}  // namespace systems
