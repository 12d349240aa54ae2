/*
 * Connects the abstract steps of a given system to the functions that show message windows. Each
 * override forwards the record together with the stored toolkit and passes the result back
 * unchanged. No state is kept between steps.
 */
#include "systems/editing/given_system_messages.h"

#include "systems/design/normalise.h"
#include "systems/design/polynomial.h"
#include "systems/design/roots.h"
#include "systems/design_steps.h"

namespace systems {

bool toolkit_system_steps::normalise(tipo_ficha_filtro& record) { return normalise_system(tk_, record); }
bool toolkit_system_steps::find_roots(tipo_ficha_filtro& record) { return roots_of_system(tk_, record); }
bool toolkit_system_steps::compute_coefficients(tipo_ficha_filtro& record) {
  return coefficients_of_system(tk_, record);
}
bool toolkit_system_steps::check_stability(tipo_ficha_filtro& record) {
  // Unqualified, the name would find the one-argument member and not compile.
  return systems::check_stability(tk_, record);
}

}  // namespace systems
