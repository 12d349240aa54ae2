/*
 * Chooses the design routine from the record's ok flag and datos, or only recomputes the
 * coefficients when ok is not 1.
 */
#include "systems/entry/design_start.h"

#include "systems/design/fir_design.h"
#include "systems/design/iir_design.h"
#include "systems/design/iir_plot_limits.h"
#include "systems/design/polynomial.h"
#include "systems/design_steps.h"

namespace systems {

void design_system(ui::Toolkit& tk, tipo_ficha_filtro& record, iir_edge_marks& marks, bool new_limits) {
  if (record.ok == 1) {
    if (record.datos == datos_fir) {
      design_fir(tk, record);
    } else {
      design_iir(tk, record, marks);
    }
    // ok is read again because the design routine receives the record and may have changed it.
    if (new_limits && record.ok == 1) choose_default_plot_limits(record);
    return;
  }
  if (record.datos == datos_ceros_y_polos) coefficients_of_system(tk, record);
}

}  // namespace systems
