/*
 * Turns the current system into its reciprocal in place by exchanging numerator and denominator
 * data, after refusing systems that have no usable inverse.
 */
#include "systems/editing/transfer_function_inverse.h"

#include <chrono>
#include <span>
#include <thread>
#include <utility>

#include "systems/design/roots.h"
#include "systems/design_steps.h"
#include "ui/messages.h"

namespace systems {
namespace {

constexpr std::chrono::milliseconds inverse_pause{300};

}  // namespace

void invert_transfer_function(tipo_ficha_filtro& r) {
  std::swap(r.polos, r.ceros);
  std::swap(r.npolos, r.nceros);
  std::swap(r.num, r.den);
  std::swap(r.nnum, r.nden);
  // The roots and coefficients only change sides, while the constant needs a division: K = 4
  // becomes 0.25.
  r.K = 1.0L / static_cast<long double>(r.K);
}

void inverse_system(system_context& ctx) {
  tipo_ficha_filtro& r = ctx.sys.current;
  if (r.ok == 0 || static_cast<long double>(r.K) == 0) {
    ui::show_message(ctx.tk, ui::message::no_system_data);
    return;
  }
  // The zeros become the poles of the inverse, so they are tested before anything is exchanged.
  if (has_root_on_or_outside_unit_circle(std::span(r.ceros).first(zero_count(r)))) {
    ui::show_message(ctx.tk, ui::message::unstable_inverse);
    return;
  }
  std::this_thread::sleep_for(inverse_pause);
  invert_transfer_function(r);
  check_stability(ctx.tk, r);
  r.Rpta_Imp_Ini = -1;
  r.Rpta_Imp_Fin = -1;
  ctx.redraw_mode_screen();
}

}  // namespace systems
