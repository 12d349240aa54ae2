// "Actualizar dir": the directory file of a directory made again from the system files in
// it, in the platform's directory order. Entries already listed keep their dates and
// comments; new files get their time-stamp date and their own comment.
#pragma once

#include "systems/system_context.h"

namespace systems {

// The typed directory (or the directory of a typed mask) starts from directory_mask and
// stays in it. A failure to write ends the rebuild and leaves the old directory file.
void rebuild_system_directory(system_context& ctx);

}  // namespace systems
