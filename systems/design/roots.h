// Roots of the system's polynomials: Laguerre's method with deflation and polishing, the
// pairing of conjugates, the roots of the current system with its progress window, and the
// small list operations of the editors (cancelling common roots, keeping one member of each
// pair, restoring the conjugates, the stability check). Extended precision throughout; the
// pure functions return status codes, those that talk to the user take the toolkit.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "common/complex.h"
#include "systems/design/polynomial.h"
#include "systems/design/system_record.h"

namespace systems {

// Codes of the root search, shown to the user in "No se han podido calcular ... (code)".
enum root_code : int {
  roots_found = 0,
  roots_not_converged = 1,  // the iteration limit was reached (also after the retry)
  roots_bad_degree = 2,     // degree 0 or less (or above 32)
  roots_bad_tolerance = 3,  // tolerance 0 or less
  roots_bad_limit = 4,      // negative iteration limit
};

struct laguerre_settings {
  common::xcomplex start{-0.5L, 2.0L};
  long double tolerance = 1e-11L;  // relative step size that ends an iteration
  int iteration_limit = 3072;      // per iteration and per polishing
};

// Up to 32 roots in the order found (or paired).
struct root_list {
  std::array<common::xcomplex, max_roots> r{};
  std::size_t count = 0;
};

// The square root that Laguerre's step takes: w = sqrt(r) (cos(t/2) + j sin(t/2)) with r the
// modulus of x and t = arctan(Im/Re), plus pi when Re < 0; t = +-pi/2 (by the sign of Im)
// when |Re| < 1e-15. Not always the principal root; either sign serves the step.
common::xcomplex laguerre_sqrt(common::xcomplex x);

// What both root searches start from: the checks of p and its settings (a refusal's code),
// then its coefficients with the leading ones below 1e-12 dropped and the exact zeros of a[0]
// taken out as roots at the origin.
struct search_start {
  root_code code = roots_found;
  std::array<common::xcomplex, max_coefficients> a{};
  std::size_t degree = 0;
  std::size_t origin_roots = 0;
};
search_start prepare_root_search(const complex_polynomial& p, const laguerre_settings& settings);

// Laguerre's search on a[0..degree] (ascending powers). Leading coefficients below 1e-12
// are dropped (fewer roots are found); exact zeros of a[0] give roots at 0; every other root
// is iterated on the deflated polynomial, polished on the full one and divided out, the next
// search starting from it. `found` holds the roots found before any failure. An iteration
// ends with roots_not_converged when it reaches the limit, when it stands where both
// Laguerre denominators vanish but |P| does not (a zero step there is no convergence), or
// when an iterate leaves the finite numbers; a coefficient that is not finite gives the
// same code. Never returns a NaN root.
root_code laguerre_roots(const complex_polynomial& p, const laguerre_settings& settings,
                         root_list& found);

// Stores the roots in conjugate pairs: a root with |Im| > 1e-8 and the first later unpaired
// root within 1e-8 of its conjugate (in both parts) become (Re, |Im|), (Re, -|Im|),
// adjacent, in the place of the first. A multiple complex root is found less precisely than
// that: failing the band, the later unpaired root of the other half-plane nearest to the
// conjugate is taken, if it is nearer to it than the root is to the real axis, and the pair
// is built from the mean of the two estimates. Every other root becomes (Re, 0).
root_list pair_conjugates(const root_list& found);

// The root search of one record polynomial c[0..d]: Laguerre on its reversed coefficients
// from -0.5 + 2j, tolerance 1e-11, 3072 iterations; on roots_not_converged, once more with
// the constant coefficient c[d] multiplied by 1.000000001. On success `roots` holds the
// paired roots (fewer than d when leading coefficients were tiny). Pure: no bell, no keys.
root_code polynomial_roots(const polynomial& p, root_list& roots);

// A root list of a record: its stored entries and their count (0..32).
struct stored_roots {
  std::array<common::complex, max_roots>& entries;
  std::uint8_t& count;
};
inline stored_roots poles_of(tipo_ficha_filtro& r) { return {r.polos, r.npolos}; }
inline stored_roots zeros_of(tipo_ficha_filtro& r) { return {r.ceros, r.nceros}; }

// Searches the roots of c[0..degree] into list (origin_roots at the origin in front of them)
// and returns the search's code; a failure leaves only those at the origin.
root_code fill_root_list(const std::array<common::real6, max_coefficients>& c, std::size_t degree,
                         std::size_t origin_roots, stored_roots list);

// The codes of the two searches of roots_of_system.
struct system_root_codes {
  root_code poles = roots_found;
  root_code zeros = roots_found;
  bool found() const { return poles == roots_found && zeros == roots_found; }
};
// roots_of_system without its window, bell or messages.
system_root_codes find_roots_of_system(tipo_ficha_filtro& record);

// Removes every pole and zero that are exactly equal (both parts, as stored), pair by pair
// in list order. The two lists may belong to different records (the cascade connection).
// Returns true when something was removed.
bool cancel_common_roots(stored_roots poles, stored_roots zeros);
inline bool cancel_common_roots(tipo_ficha_filtro& r) {
  return cancel_common_roots(poles_of(r), zeros_of(r));
}

// Removes every entry whose imaginary part is below 0 (one member of each pair remains).
void keep_upper_half(stored_roots list);
inline void keep_upper_half(tipo_ficha_filtro& r) {
  keep_upper_half(poles_of(r));
  keep_upper_half(zeros_of(r));
}

// Inserts the conjugate after every entry whose imaginary part is not 0. A list that would
// pass 32 entries is left unchanged and false is returned.
bool restore_conjugates(stored_roots list);
inline bool restore_conjugates(tipo_ficha_filtro& r) {
  const bool poles_fit = restore_conjugates(poles_of(r));
  const bool zeros_fit = restore_conjugates(zeros_of(r));
  return poles_fit && zeros_fit;
}

// True when some root of the list has a modulus of 1 or more.
bool has_root_on_or_outside_unit_circle(std::span<const common::complex> roots);
inline bool is_stable(const tipo_ficha_filtro& r) {
  return !has_root_on_or_outside_unit_circle(std::span(r.polos).first(pole_count(r)));
}

}  // namespace systems
