// The roots of a degree-32 polynomial: the longest search the record allows, as after an
// FIR design of 33 taps or a system of order 32 entered by its coefficients.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "systems/design/polynomial.h"
#include "systems/design/roots.h"

namespace {

// 16 conjugate pairs spread over radii 0.5 to 0.98 and the upper half of the circle, as the
// poles of a sharp filter lie.
systems::polynomial degree_32_polynomial() {
  std::array<common::xcomplex, 32> roots{};
  for (std::size_t k = 0; k < 16; ++k) {
    const long double radius = 0.5L + 0.03L * static_cast<long double>(k);
    const long double angle = std::numbers::pi_v<long double> * (static_cast<long double>(k) + 0.5L) / 16;
    roots[2 * k] = common::c_polar(radius, angle);
    roots[2 * k + 1] = common::c_conj(roots[2 * k]);
  }
  systems::polynomial p;
  systems::expand_roots(roots, p);
  return p;
}

void BM_RootsOfDegree32Polynomial(benchmark::State& state) {
  const systems::polynomial p = degree_32_polynomial();
  systems::root_list roots;
  for (auto _ : state) {
    const systems::root_code code = systems::polynomial_roots(p, roots);
    benchmark::DoNotOptimize(code);
    benchmark::DoNotOptimize(roots);
  }
  if (roots.count != 32) state.SkipWithError("the search did not find 32 roots");
}
BENCHMARK(BM_RootsOfDegree32Polynomial);

}  // namespace
