// The steps of the system commands that report their failures in message windows: each runs
// the pure computation of systems/design/ and shows what it refused.
#pragma once

#include "systems/design/iir_types.h"
#include "systems/design/polynomial.h"
#include "systems/design/roots.h"
#include "systems/design/system_record.h"
#include "ui/toolkit.h"

namespace systems {

// compute_coefficients with its message: `ok` = 1 on success; otherwise `ok` = 0 and
// "Orden del sistema excesivo (n<=32)" (or, for an unpaired complex root in a damaged
// record, "Datos incorrectos o no existe sistema"). Returns the new `ok`.
bool coefficients_of_system(ui::Toolkit& tk, tipo_ficha_filtro& record);

// The normalisation as the program runs it: a failure shows "El denominador no puede ser
// nulo", "El sistema dado no es causal" (after which the roots of the system are computed,
// for the plots of a non-causal system) or "El numerador no puede ser nulo". Returns `ok`.
bool normalise_system(ui::Toolkit& tk, tipo_ficha_filtro& record);

// polynomial_roots as the program runs it: a failure sounds the bell; keys typed during the
// search are discarded.
root_code search_roots(ui::Toolkit& tk, const polynomial& p, root_list& roots);

// The bell and the discarded type-ahead of a root search that has run with this code.
void report_root_search(ui::Toolkit& tk, root_code code);

// The roots of the current system from its coefficients, in a window that shows "Calculando
// los polos del sistema" and then "Calculando los ceros del sistema". The poles are the
// roots of den (npolos = nden before the search, the found count after it) with nnum - nden
// poles at the origin in front when nnum > nden; the zeros likewise from num, with nden -
// nnum zeros at the origin in front. A failed search shows "No se han podido calcular los
// polos (code)" or "... ceros (code)" and leaves that list empty. `K` is not changed.
// Returns true when both searches succeeded.
bool roots_of_system(ui::Toolkit& tk, tipo_ficha_filtro& record);

// The stability check: a pole of modulus 1 or more sets `ok` to 0 and shows "El sistema es
// inestable". Returns whether the system is stable.
bool check_stability(ui::Toolkit& tk, tipo_ficha_filtro& record);

// The design as the design step runs it: fir_numerator, then (when it gave a filter) the
// coefficient normalisation, which sets ok = 1 on success, and the roots of the system,
// whose result becomes ok. ok = 0 ends with "No se puede calcular filtro FIR." (after the
// normalisation's or the root search's own message, if any); a filter from an exchange that
// did not converge is kept with the warning "Cálculo divergente. Compruebe el filtro.".
// Pre: the specification passed the validity check. Returns ok.
bool design_fir(ui::Toolkit& tk, tipo_ficha_filtro& record);

// The design of the current system: n, polos, ceros, nceros_at, ceros_at, num, den, K and ok
// (ncerosi 0); fp and fa of the pre-warped edges become w / 2pi again, every other
// specification field is kept. A refused design sets ok to 0, leaves the roots as they were
// and shows its message: "Orden del sistema excesivo (n≤32)", "Especificaciones del filtro
// incorrectas" for a specification the arithmetic cannot take, "El sistema es inestable"
// when the stored poles reach the unit circle.
void design_iir(ui::Toolkit& tk, tipo_ficha_filtro& record, iir_edge_marks& marks);

}  // namespace systems
