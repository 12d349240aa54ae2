// The system bar follows the kind of system: a change of filter type rebuilds its lists and
// brings the current system in line with the new kind.
#include "app/menu_bar.h"
#include "app/mode_screens.h"
#include "app/ondaria.h"
#include "systems/design/system_record.h"

namespace app {

void rebuild_system_bar(Ondaria& app, int new_tipo, bool keep) {
  if (app.work_mode == 0) return;  // the system bar is not on screen
  build_system_bar(app.system_bar, app.ui, new_tipo, app.graphics.graphics_card, app.graphics.printer_pins);
  app.ui.menu.item = 1;

  auto& system = app.sys.current;
  if (new_tipo == systems::tipo_funcion_transferencia) {
    if (keep) {
      // The system stays and is edited from now on as a transfer function.
      system.tipo = systems::tipo_funcion_transferencia;
      system.aproximacion = systems::aprox_funcion_transferencia;
    } else {
      system.n = -1;
      if (!system.ok) {  // start from H(z) = 1
        system.npolos = 0;
        system.nceros = 0;
        // Both forms: degrees left from a failed design would keep stale coefficients.
        system.nnum = 0;
        system.nden = 0;
        system.num[0] = 1.0L;
        system.den[0] = 1.0L;
        system.K = 1.0L;
      }
    }
  } else if (!keep) {
    system = app.sys.saved_spec;
  }

  draw_menu_bar(app.ui, app.system_bar);
  redraw_mode_screen(app);
}

}  // namespace app
