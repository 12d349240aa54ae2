// The steps of a given system as the transfer-function editors take them, each failure shown
// in its message window.
#pragma once

#include "systems/editing/given_system.h"
#include "ui/toolkit.h"

namespace systems {

// The steps with the program's message windows.
class toolkit_system_steps final : public given_system_steps {
 public:
  explicit toolkit_system_steps(ui::Toolkit& tk) : tk_(tk) {}
  bool normalise(tipo_ficha_filtro& record) override;
  bool find_roots(tipo_ficha_filtro& record) override;
  bool compute_coefficients(tipo_ficha_filtro& record) override;
  bool check_stability(tipo_ficha_filtro& record) override;

 private:
  ui::Toolkit& tk_;
};

}  // namespace systems
