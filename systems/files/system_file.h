// System files (".SIS"): the record image, bytes 0..1646 always and the band table only for
// tipo 4..6, so a file has 1647 or 1957 bytes. The comment travels wrapped as character 8,
// the text and character 26, so that typing the file at the console shows only the comment.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/dos_error.h"
#include "systems/design/system_record.h"

namespace ui {
struct Toolkit;
}

namespace systems {

inline constexpr char comment_opening_mark = 8;   // backspace
inline constexpr char comment_closing_mark = 26;  // end of file

// The file bytes of record saved with comment: the record with its unused specification
// cleared (n included, as the file carries it) and comentario := 8 + comment + 26 cut to 78
// characters. The record itself is not changed.
std::vector<std::uint8_t> system_file_image(const tipo_ficha_filtro& record,
                                            std::string_view comment);

// What a read found worth a warning, in the order the warnings are shown.
struct read_outcome {
  bool unrecognised_format = false;  // "Formato de fichero no reconocido"
  bool risky_system = false;         // "El sistema cargado puede provocar error"
  bool refused = false;              // nothing was read: the record is as it was
};

// Reads a file's bytes over into, by the rules of system files:
// - bytes 0..1646 (as many as there are) over the record; fewer than 1647 is an unrecognised
//   format, and nceros_at := 0 afterwards;
// - the band table (bytes 1647..1956) only for a loaded tipo 4..6, else n_bandas := 0; a
//   band table cut short is an unrecognised format too (the missing bands stay as they were);
// - bytes beyond 1957 are ignored;
// - ncerosi = 255 (the rescue save's mark) is a risky system;
// - the comment loses its first and last character, and becomes empty when what remains is
//   the record's description line;
// - counts beyond their arrays are clamped (clamp_counts); every other byte stays as read;
// - an empty file, or one that leaves tipo, aproximacion or datos outside the known codes
//   (has_known_codes), is an unrecognised format that is refused: the record stays whole.
// Any length and any content is safe.
read_outcome read_system_image(std::span<const std::uint8_t> bytes, tipo_ficha_filtro& into);

// The message windows of a read, in order: unrecognised format, then risky system.
void show_read_warnings(ui::Toolkit& tk, const read_outcome& outcome);

struct file_read_result {
  platform::dos_code code = platform::dos_ok;
  read_outcome outcome;  // meaningful when code is dos_ok
};

// Opens path (the full path, as the dialogs expand it) and reads it with read_system_image;
// on success nombre := the path without the blanks that pad its base name, cut to 60
// characters. On an I/O error or a refused file the record is unchanged.
file_read_result read_system_file(std::string_view path, tipo_ficha_filtro& record);

// The in-memory side of a successful save with comment: the unused specification cleared
// (n keeps its value) and comentario := comment, except that an empty comentario stays empty.
void record_saved(tipo_ficha_filtro& record, std::string_view comment);

// Writes system_file_image(record, comment) to path beside the old file and puts it in the
// old one's place in one step (a failure leaves the old file and the record as they were).
// On success record_saved(record, comment) and nombre := path cut to 60 characters.
// The caller sets ncerosi first (0 for the normal save, rescue_mark for the rescue save)
// and checks ok; the directory file is the dialog's.
platform::dos_code write_system_file(std::string_view path, tipo_ficha_filtro& record,
                                     std::string_view comment);

}  // namespace systems
