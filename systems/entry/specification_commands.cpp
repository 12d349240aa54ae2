#include "systems/entry/specification_commands.h"

#include "systems/entry/specification_band_editor.h"
#include "systems/entry/specification_bands.h"
#include "systems/entry/specification_design.h"
#include "systems/entry/specification_dialogs.h"
#include "systems/entry/specification_screen.h"

namespace systems {
namespace {

constexpr int type_items = 7, approximation_items = 4;
constexpr int show_item = 1, iir_item = 2, fir_item = 3;

// The attenuation a design takes for both edges, carried over to an undefined second one:
// aa2 of a band-pass under Butterworth or Chebychev, ap2 of a band-stop under Butterworth
// or inverse Chebychev.
void carry_attenuation_over(tipo_ficha_filtro& r) {
  const std::uint8_t aprox = r.aproximacion;
  if (r.tipo == tipo_paso_banda && (aprox == aprox_butterworth || aprox == aprox_chebychev) &&
      static_cast<long double>(r.aa2) < 0)
    r.aa2 = r.aa1;
  if (r.tipo == tipo_elimina_banda && (aprox == aprox_butterworth || aprox == aprox_chebychev_inverso) &&
      static_cast<long double>(r.ap2) < 0)
    r.ap2 = r.ap1;
}

}  // namespace

void filter_type_command(system_context& ctx, int item) {
  if (item < 1 || item > type_items) return;
  tipo_ficha_filtro& r = ctx.sys.current;
  const bool was_valid = r.ok == 1;
  const std::uint8_t old_tipo = r.tipo;
  const auto new_tipo = static_cast<std::uint8_t>(item - 1);
  if (is_standard_type(new_tipo)) {
    if (uses_band_table(old_tipo)) {  // the design stays FIR
      r.datos = datos_fir;
      r.aproximacion = aprox_fir;
      r.n = -1;
    }
    r.tipo = new_tipo;
    carry_attenuation_over(r);
  } else {
    if (was_valid && is_standard_type(old_tipo)) {
      bands_from_standard_specification(r);
      r.n = -1;
    }
    r.tipo = new_tipo;
    r.aproximacion = aprox_fir;
    // A band table has no IIR design: without this an earlier IIR datos would send it there.
    r.datos = datos_fir;
  }
  check_and_design(ctx, !was_valid);
  // The "IIR:aprox" list follows the type: four items for the standard types, none else.
  if (ctx.rebuild_system_bar) ctx.rebuild_system_bar(r.tipo, true);
}

void approximation_command(system_context& ctx, int item) {
  tipo_ficha_filtro& r = ctx.sys.current;
  if (item < 1 || item > approximation_items || !is_standard_type(r.tipo)) return;
  const bool was_valid = r.ok == 1;
  const bool was_fir = r.datos == datos_fir;
  r.aproximacion = static_cast<std::uint8_t>(item - 1);
  carry_attenuation_over(r);
  if (was_fir) r.datos = datos_paso_y_atenuada;
  check_and_design(ctx, !was_valid || was_fir);
  if (ctx.redraw_mode_screen) ctx.redraw_mode_screen();
}

void data_command(system_context& ctx, int item) {
  const tipo_ficha_filtro& r = ctx.sys.current;
  if (!is_standard_type(r.tipo) && !uses_band_table(r.tipo)) return;
  switch (item) {
    case show_item:
      if (uses_band_table(r.tipo))
        show_bands(ctx.tk, r);
      else
        show_specification(ctx.tk, r);
      break;
    case iir_item: iir_frequency_dialog(ctx); break;
    case fir_item: fir_frequency_dialog(ctx); break;
    default: break;
  }
}

}  // namespace systems
