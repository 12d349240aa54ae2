// The question a Kaiser window asks when its beta lies beyond the recommended range.
#pragma once

#include "ui/toolkit.h"

namespace signals {

// " Aviso " window at column 10, row 20: "ß fuera de los límites recomendados. ¿Seguir (s/N)?",
// the error beep and one key; the window is closed again. True only for "s" or "S".
bool confirm_kaiser_beta(ui::Toolkit& tk);

}  // namespace signals
