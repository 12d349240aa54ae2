/*
 * Copies the specification fields out of the stored record, so that the design stages can work on
 * a value of their own.
 */
#include "systems/design/iir_types.h"

namespace systems {

iir_specification specification_of(const tipo_ficha_filtro& r) {
  iir_specification s;
  s.tipo = r.tipo;
  s.aproximacion = r.aproximacion;
  s.datos = r.datos;
  s.wp1 = r.wp1;
  s.wp2 = r.wp2;
  s.wa1 = r.wa1;
  s.wa2 = r.wa2;
  s.ap1 = r.ap1;
  s.ap2 = r.ap2;
  s.aa1 = r.aa1;
  s.aa2 = r.aa2;
  s.n = r.n;
  return s;
}

}  // namespace systems
