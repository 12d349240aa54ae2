// "Guardar sistema" and the rescue save: a name and a comment typed, the directory entry
// replaced (after the renewal question when the name was listed), then the system file.
// The new directory file takes the old one's place only after the system file has been
// written, so a failure at any step leaves the disk as it was.
#pragma once

#include "systems/system_context.h"

namespace systems {

enum class save_form { normal, rescue };

// The normal form clears ncerosi, the rescue form sets it to rescue_mark (and moves its
// window clear of the fault window, proposing "Sistema que da error en ejecución").
void save_system_dialog(system_context& ctx, save_form form);

}  // namespace systems
