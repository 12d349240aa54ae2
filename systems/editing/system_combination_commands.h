// "Conexión en cascada" and "Conexión en paralelo": 2 to 4 systems read through the file
// dialogs into the combination store (ctx.sys.combination) and folded into slot 1, which on
// success becomes the current system, given by its zeros and poles.
#pragma once

#include "systems/system_context.h"
#include "ui/toolkit.h"

namespace systems {

// " Número de sistemas (2-4) : " asked, from 2, until a value from 2 to 4 is typed; 0 after
// Escape.
int ask_system_count(ui::Toolkit& tk);

// The series connection. Escape in a dialog, or a connection that cannot be made ("Conexión
// en cascada imposible"), leaves the current system as it was.
void cascade_connection(system_context& ctx);

// The parallel connection. Escape in a dialog, a failed root search ("No se han podido
// calcular los ceros (code)") or any other failure ("Conexión en paralelo imposible") leaves
// the current system as it was.
void parallel_connection(system_context& ctx);

}  // namespace systems
