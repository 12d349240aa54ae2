// The card and printer commands change settings that both bars show.
#include "app/menu_bar.h"
#include "app/ondaria.h"

namespace app {

void rebuild_card_items(Ondaria& app) {
  rebuild_card_items(app.sequence_bar, app.system_bar, app.graphics.graphics_card, app.graphics.printer_pins);
}

}  // namespace app
