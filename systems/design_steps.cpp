/*
 * Runs the silent computations of the design folder and turns their status codes into message
 * windows and the record's ok flag. The later steps build on the earlier ones: design_fir passes
 * through normalise_system and then the root search, design_iir through coefficients_of_system and
 * then check_stability. Callers read success from ok, which most of the steps also return.
 */
#include "systems/design_steps.h"

#include "systems/design/fir_design.h"
#include "systems/design/iir_design.h"
#include "systems/design/normalise.h"
#include "ui/messages.h"

namespace systems {
namespace {

void refuse(ui::Toolkit& tk, tipo_ficha_filtro& record, ui::message why) {
  record.ok = 0;
  ui::show_message(tk, why);
}

}  // namespace

bool coefficients_of_system(ui::Toolkit& tk, tipo_ficha_filtro& record) {
  const expansion_status status = compute_coefficients(record);
  record.ok = status == expansion_status::ok ? 1 : 0;
  if (status == expansion_status::too_long) ui::show_message(tk, ui::message::order_too_high);
  if (status == expansion_status::unpaired) ui::show_message(tk, ui::message::no_system_data);
  return record.ok == 1;
}

bool check_stability(ui::Toolkit& tk, tipo_ficha_filtro& record) {
  if (is_stable(record)) return true;
  record.ok = 0;
  ui::show_message(tk, ui::message::unstable);
  return false;
}

// Success writes nothing here, so the result relies on normalise_coefficients having set ok
// itself.
bool normalise_system(ui::Toolkit& tk, tipo_ficha_filtro& r) {
  switch (normalise_coefficients(r)) {
    case normalise_status::normalised: break;
    case normalise_status::null_denominator:
      ui::show_message(tk, ui::message::null_denominator);
      break;
    case normalise_status::not_causal:
      ui::show_message(tk, ui::message::not_causal);
      roots_of_system(tk, r);
      // Cleared after the search, so the refusal stands whatever the search did to the record.
      r.ok = 0;
      break;
    case normalise_status::null_numerator: ui::show_message(tk, ui::message::null_numerator); break;
  }
  return r.ok == 1;
}

bool design_fir(ui::Toolkit& tk, tipo_ficha_filtro& r) {
  const remez_code code = fir_numerator(r);
  // An exchange that stopped without converging still leaves a numerator worth normalising; other
  // codes skip both following steps.
  const bool has_filter = code == remez_done || code == remez_not_converged;
  if (has_filter && normalise_system(tk, r)) r.ok = roots_of_system(tk, r) ? 1 : 0;
  if (r.ok == 0) {
    ui::show_message(tk, ui::message::fir_impossible);
  } else if (code == remez_not_converged) {
    // Reached with ok still set, so a rejected filter gets the message above and not this warning
    // as well.
    ui::show_message(tk, ui::message::divergent);
  }
  return r.ok == 1;
}

void design_iir(ui::Toolkit& tk, tipo_ficha_filtro& record, iir_edge_marks& marks) {
  const iir_placement placed = place_iir_design(record, marks);
  if (placed.result.status == iir_status::order_too_high) return refuse(tk, record, ui::message::order_too_high);
  if (placed.result.status != iir_status::ok) return refuse(tk, record, ui::message::bad_specification);
  if (!coefficients_of_system(tk, record)) return;  // ok = 0, message shown
  // The gain is fixed once the coefficients exist, and stability is judged last, on the finished
  // record.
  if (!fix_iir_gain(record, placed)) return refuse(tk, record, ui::message::bad_specification);
  check_stability(tk, record);
}

}  // namespace systems
