// The file commands of sequence mode: the "Archivo" items 1 to 7 (read, list, delete, save,
// edit the comment, rebuild the directory file, print) and the rescue save of the run-time
// error handler. Files are written beside the old ones and replace them in one step, so a
// command that fails or is interrupted leaves the disk as it was.
#pragma once

#include <cstdint>
#include <string>

#include "signals/sequence_context.h"

namespace signals {

// What the print form offers next time: the values last typed, or, for a field last left
// empty (and at start-up), the working record's inicial and nmuestras.
struct print_form_memory {
  std::int32_t first = 0;
  std::int32_t count = 0;
  bool first_undefined = true;
  bool count_undefined = true;
};

// The item code of the rescue save.
inline constexpr int rescue_save_item = 252;

// Items 1..7 of the "Archivo" pull-down, and rescue_save_item; other items do nothing.
// directory_mask is the starting text of the browse and rebuild windows and keeps what was
// typed there. After every item the working record's nombre_fichero is "NINGUNO" and, but
// for the rescue, the mode screen is drawn again.
void sequence_file_command(sequence_context& ctx, std::string& directory_mask, print_form_memory& print,
                           int item);

// The save with its windows moved clear of the fault window and the comment proposed as
// "Secuencia que da error en ejecución"; it writes the working record.
void rescue_save_sequence(sequence_context& ctx);

// The commands themselves; sequence_file_command adds the common ending.

enum class browse_mode { read, list, remove };
// "Leer secuencia", "Directorio", "Borrar secuencia".
void browse_sequences(sequence_context& ctx, std::string& directory_mask, browse_mode mode);

enum class save_form { normal, rescue };
// "Guardar secuencia" and the rescue save.
void save_sequence(sequence_context& ctx, save_form form);

// "Editar comentario".
void edit_sequence_comment(sequence_context& ctx);

// "Actualizar dir": the directory file rebuilt from the sequence files beside it.
void rebuild_sequence_directory(sequence_context& ctx, std::string& directory_mask);

// "Imprimir secuencia": samples of the working record on the printer.
void print_sequence(sequence_context& ctx, print_form_memory& memory);

}  // namespace signals
