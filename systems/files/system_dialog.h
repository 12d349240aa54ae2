// The file dialog of system files in its six modes: a name or mask typed, then either the
// file named read at once or the matching entries of "sistemas.dir" listed to browse, to
// read from or to delete from.
#pragma once

#include <string_view>

#include "systems/files/system_file_commands.h"
#include "systems/system_context.h"

namespace systems {

// "Leer sistema": the chosen file becomes the current system. A designed filter replaced by
// a system that is not one becomes the saved specification; the system bar follows the new
// tipo.
void read_system_dialog(system_context& ctx);
// "Directorio": the matching entries, to browse only.
void list_system_directory(system_context& ctx);
// "Borrar sistema": the chosen entry leaves "sistemas.dir", then its file is erased.
void delete_system_dialog(system_context& ctx);

// The dialog of the combinations and the comparison, under title; the system chosen is read
// over a copy of the current one.
system_pick pick_system_file(system_context& ctx, std::string_view title);

}  // namespace systems
