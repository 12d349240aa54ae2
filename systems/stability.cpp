/*
 * Finds roots on or outside the unit circle, and marks a record invalid when it fails the
 * stability test.
 */
#include <algorithm>

#include "systems/roots.h"
#include "ui/messages.h"

namespace systems {

bool has_root_on_or_outside_unit_circle(std::span<const common::complex> roots) {
  return std::any_of(roots.begin(), roots.end(), [](const common::complex& r) {
    // A modulus of exactly 1 already counts.
    return common::c_modulus(common::widen(r)) >= 1;
  });
}

bool check_stability(ui::Toolkit& tk, tipo_ficha_filtro& record) {
  if (is_stable(record)) return true;
  record.ok = 0;
  ui::show_message(tk, ui::message::unstable);
  return false;
}

}  // namespace systems
