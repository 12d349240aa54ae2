#include "systems/design/roots.h"

#include "systems/design/root_fallback.h"

namespace systems {

// A retry perturbs the constant coefficient by this relative amount: it moves the roots a
// little, which is usually enough to leave an iteration cycle.
constexpr long double retry_factor = 1.000000001L;

root_code polynomial_roots(const polynomial& p, root_list& roots) {
  roots.count = 0;
  if (p.degree == 0 || p.degree > max_degree) return roots_bad_degree;
  const laguerre_settings settings;
  complex_polynomial ascending = to_ascending(p);
  root_list found;
  root_code code = laguerre_roots(ascending, settings, found);
  if (code == roots_not_converged) {
    ascending.a[0] = common::c_scale(ascending.a[0], retry_factor);
    code = laguerre_roots(ascending, settings, found);
  }
  if (code == roots_not_converged) code = simultaneous_roots(to_ascending(p), settings, found);
  if (code != roots_found) return code;
  roots = pair_conjugates(found);
  return roots_found;
}

}  // namespace systems
