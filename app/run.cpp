#include "app/ondaria.h"
#include "ui/forms.h"
#include "ui/screen_text.h"
#include "ui/windows.h"

namespace app {

int run(Ondaria& app) {
  ui::init_forms(app.ui);
  app.ui.text_attr = 7;
  ui::clear_window(app.ui, 0, 7);
  while (!(ui::read_key(app.ui) == 27 && !app.ui.extended_key)) {
  }
  return 0;
}

}  // namespace app
