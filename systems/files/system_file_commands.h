// The "Archivo" menu of system mode and the file dialogs other commands borrow: reading,
// browsing, deleting, saving and re-indexing system files (".SIS" and "sistemas.dir" of
// system_file.h and system_record.h), and printing the current system. The screen listing
// of "Mostrar datos del filtro" is in system_listing.h.
//
// Every dialog reports its failures in message windows and returns; none throws. Names
// typed by the user or read from a directory file never reach a path unchecked, and a save
// or a directory rewrite that fails at any step leaves the disk as it was.
#pragma once

#include "systems/design/system_record.h"
#include "systems/system_context.h"

namespace systems {

// Items 1..6 of "Archivo": 1 "Leer sistema", 2 "Directorio", 3 "Borrar sistema",
// 4 "Guardar sistema", 5 "Actualizar dir", 6 "Imprimir sistema"; any other item does
// nothing. The mode screen is redrawn afterwards.
void system_file_command(system_context& ctx, int item);

// What a file dialog of the combinations and the comparison hands back.
struct system_pick {
  // The user left the name entry or the list with Esc: the caller ends its command.
  bool cancelled = false;
  // The system chosen, read over a copy of the current system (the read warnings have been
  // shown). ok = 0 when nothing could be read (the I/O error has been shown) or the file
  // holds no computed system: the caller asks again. nombre is the file's full path.
  tipo_ficha_filtro record;
};

// The file dialog for slot 1..4 of a cascade (" Conexión en cascada: k "), a parallel
// connection (" Conexión en paralelo: k ") or a comparison (" Sistema a comparar: k ").
// A name without "*" is read at once; a mask lists the matching entries of "sistemas.dir"
// to choose from with Enter. The current system is not changed; the mode screen is redrawn.
system_pick pick_cascade_system(system_context& ctx, int slot);
system_pick pick_parallel_system(system_context& ctx, int slot);
system_pick pick_comparison_system(system_context& ctx, int slot);

// The save after a run-time fault: the save dialog in its rescue form (windows clear of the
// fault window, the comment proposed as "Sistema que da error en ejecución", the file
// marked with ncerosi = 255). The screen is not redrawn.
void rescue_save_system(system_context& ctx);

}  // namespace systems
