// The checks every sequence command makes after its form: was it accepted, with every field
// given, and are the values usable.
#pragma once

#include "ui/toolkit.h"

namespace signals {

// After a form has ended, its window closed and the empty fields taken back into their
// parameters: false, silently, when it was cancelled with Escape; false after "Hay datos
// necesarios indefinidos" when one of fields 1..field_count is empty.
bool form_complete(ui::Toolkit& tk, int field_count);

// "Datos incorrectos o secuencia indefinida"; always false, for `return refuse(tk);`.
bool refuse(ui::Toolkit& tk);

}  // namespace signals
