/*
 * Builds a system whose numerator is a given run of samples and whose denominator is 1. The length
 * is checked first, then the current system is saved, and build works directly on the current
 * record. Each failure inside build is undone in one place, by copying the saved record back.
 */
#include "systems/editing/fir_impulse_response.h"

#include <cstdint>

#include "systems/design/normalise.h"
#include "systems/design/polynomial.h"
#include "systems/design/roots.h"
#include "systems/design_steps.h"
#include "ui/messages.h"

namespace systems {
namespace {

void set_given_system_limits(tipo_ficha_filtro& r) {
  r.limf0 = 0.0L;
  r.limf = 0.5L;
  r.lima0 = 1.0L;
  for (common::real6* limit : {&r.limaa, &r.limap, &r.limma, &r.limmp, &r.semieje}) *limit = -1.0L;
  r.Rpta_Imp_Ini = -1;
  r.Rpta_Imp_Fin = -1;
  r.n_bandas = 0;
}

// The steps after the saved copy, on the current system.
impulse_response_outcome build(ui::Toolkit& tk, tipo_ficha_filtro& r,
                               std::span<const long double> samples) {
  r.K = 1.0L;
  r.nden = 0;
  r.den[0] = 1.0L;
  // Relies on the caller's length checks: 33 samples give 32, while an empty span would make
  // size() - 1 wrap around.
  r.nnum = static_cast<std::uint8_t>(samples.size() - 1);
  for (std::size_t k = 0; k < samples.size(); ++k) r.num[k] = samples[k];
  // No other refusal is tested, since the denominator just stored is the constant 1.
  if (normalise_coefficients(r) == normalise_status::null_numerator) {
    ui::show_message(tk, ui::message::null_numerator);
    return impulse_response_outcome::null_numerator;
  }
  r.datos = datos_respuesta_impulsional;
  r.tipo = tipo_funcion_transferencia;
  r.aproximacion = aprox_funcion_transferencia;
  r.ok = roots_of_system(tk, r) ? 1 : 0;
  if (r.ok == 0) return impulse_response_outcome::no_system;
  // Cancelling changes the root lists, so num and den no longer match them and are expanded again.
  // If that fails, ok is 0 and the stability check is skipped.
  if (cancel_common_roots(r)) r.ok = coefficients_of_system(tk, r) ? 1 : 0;
  if (r.ok == 1) check_stability(tk, r);
  if (r.ok == 0) return impulse_response_outcome::no_system;
  set_given_system_limits(r);
  return impulse_response_outcome::built;
}

}  // namespace

impulse_response_outcome system_from_impulse_response(ui::Toolkit& tk, system_state& systems,
                                                      std::span<const long double> samples) {
  if (samples.empty()) {
    ui::show_message(tk, ui::message::incorrect_data);
    return impulse_response_outcome::no_samples;
  }
  if (samples.size() > max_impulse_response_length) {
    ui::show_message(tk, ui::message::order_too_high);
    return impulse_response_outcome::too_long;
  }
  // Saved after the length checks, so a refused length leaves the earlier saved specification
  // intact too.
  systems.saved_spec = systems.current;
  const impulse_response_outcome outcome = build(tk, systems.current, samples);
  // The whole record is copied back, which also undoes the fields build had already overwritten,
  // such as K, tipo and ok.
  if (outcome != impulse_response_outcome::built) systems.current = systems.saved_spec;
  return outcome;
}

}  // namespace systems
