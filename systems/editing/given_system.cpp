/*
 * Turns typed coefficients or typed roots into a complete record, deriving whichever form was not
 * given. The two make functions fix the order of the steps and call them through
 * given_system_steps, so the same sequence serves with or without messages. Between steps the
 * state travels in the record, mainly in ok. The quiet implementation at the end records the first
 * failure instead of showing it.
 */
#include "systems/editing/given_system.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "systems/design/normalise.h"
#include "systems/design/polynomial.h"
#include "systems/design_steps.h"

namespace systems {
namespace {

void store(std::span<const long double> values, std::array<common::real6, max_coefficients>& c, std::uint8_t& degree) {
  const std::size_t count = std::min(values.size(), max_coefficients);
  // Clears the places above the new degree, so no coefficient of the previous system remains
  // there.
  for (std::size_t i = 0; i < max_coefficients; ++i) c[i] = i < count ? values[i] : 0.0L;
  // 33 values give degree 32; an empty span gives degree 0 with c[0] = 0 instead of wrapping below
  // zero.
  degree = static_cast<std::uint8_t>(count == 0 ? 0 : count - 1);
}

void store(std::span<const common::complex> entries, stored_roots list) {
  const std::size_t count = std::min(entries.size(), max_roots);
  // Entries past the new count keep their old contents; the count alone marks where the list ends.
  std::copy_n(entries.begin(), count, list.entries.begin());
  list.count = static_cast<std::uint8_t>(count);
}

}  // namespace

void make_coefficient_system(given_system_steps& steps, tipo_ficha_filtro& r, long double K,
                             std::span<const long double> num, std::span<const long double> den) {
  r.K = K;
  store(num, r.num, r.nnum);
  store(den, r.den, r.nden);
  // A refused normalisation leaves datos and tipo as they were, though K and the coefficients have
  // already been replaced.
  if (steps.normalise(r)) {
    r.datos = datos_coeficientes;
    r.tipo = tipo_funcion_transferencia;
    r.ok = steps.find_roots(r) ? 1 : 0;
    // The return value can be dropped because the step sets ok, which the next line reads.
    if (r.ok && cancel_common_roots(r)) steps.compute_coefficients(r);
    if (r.ok) steps.check_stability(r);
  }
  r.Rpta_Imp_Ini = -1;
  r.Rpta_Imp_Fin = -1;
}

void make_root_system(given_system_steps& steps, tipo_ficha_filtro& r, long double K,
                      std::span<const common::complex> zeros, std::span<const common::complex> poles) {
  r.K = K;
  store(zeros, zeros_of(r));
  store(poles, poles_of(r));
  r.datos = datos_ceros_y_polos;
  // Runs while the lists hold upper members, so one entry stands for a whole pair. The conjugates
  // go back before the expansion, which refuses an unpaired complex root.
  cancel_common_roots(r);
  restore_conjugates(r);
  if (steps.compute_coefficients(r)) steps.check_stability(r);
  r.Rpta_Imp_Ini = -1;
  r.Rpta_Imp_Fin = -1;
  r.tipo = tipo_funcion_transferencia;
}

bool quiet_system_steps::normalise(tipo_ficha_filtro& record) {
  switch (normalise_coefficients(record)) {
    case normalise_status::normalised: return true;
    case normalise_status::null_denominator: fail(given_system_failure::null_denominator); return false;
    case normalise_status::not_causal:
      fail(given_system_failure::not_causal);
      // The search codes are ignored: not_causal is already recorded and remains the reported
      // failure.
      find_roots_of_system(record);  // as the program does, for the plots of a non-causal system
      return false;
    case normalise_status::null_numerator: fail(given_system_failure::null_numerator); return false;
  }
  return false;
}

bool quiet_system_steps::find_roots(tipo_ficha_filtro& record) {
  const system_root_codes codes = find_roots_of_system(record);
  // When both searches fail, the poles are reported and the code for the zeros is dropped.
  if (codes.poles != roots_found) {
    fail(given_system_failure::poles_not_found);
    search_code = codes.poles;
  } else if (codes.zeros != roots_found) {
    fail(given_system_failure::zeros_not_found);
    search_code = codes.zeros;
  }
  return codes.found();
}

bool quiet_system_steps::compute_coefficients(tipo_ficha_filtro& record) {
  // The qualifier is needed: without it the name would find this member and call itself without
  // end.
  const expansion_status status = systems::compute_coefficients(record);
  record.ok = status == expansion_status::ok ? 1 : 0;
  if (status == expansion_status::too_long) fail(given_system_failure::order_too_high);
  if (status == expansion_status::unpaired) fail(given_system_failure::unpaired_root);
  return record.ok == 1;
}

bool quiet_system_steps::check_stability(tipo_ficha_filtro& record) {
  if (is_stable(record)) return true;
  record.ok = 0;
  fail(given_system_failure::unstable);
  return false;
}

}  // namespace systems
