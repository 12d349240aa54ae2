// Sequence files on the disk, one record each. Every failure is shown in the sequence files'
// " Error I/O " window (red frame) and reported back; the record's fuera tells the same.
#pragma once

#include <string_view>

#include "platform/dos_error.h"
#include "signals/dsp/sequence_record.h"
#include "ui/toolkit.h"

namespace signals {

// The code shown for a file that does not hold the sequence its header describes (cut
// short, or samples outside -512..512).
inline constexpr platform::dos_code unreadable_sequence_code = platform::dos_disk_read_error;
// The code shown when a file cannot be created because of its name.
inline constexpr platform::dos_code illegal_name_code = 200;

// Reads the file at path (a full name with its extension) into seq: on success the record
// holds the file, nombre_fichero := file_name_stem(path) and fuera := false. On any failure,
// the unreadable files included, seq keeps everything but fuera, which becomes true.
// Pre: seq has its store.
platform::dos_code read_sequence_file(ui::Toolkit& tk, std::string_view path, tipo_secuencia& seq);

// Writes seq as the file at path. The new file is written beside the old one and takes its
// place only when complete, so a failure leaves the disk as it was. A name that cannot be
// created (DOS code 2) is reported as illegal_name_code. fuera := whether it failed.
platform::dos_code write_sequence_file(ui::Toolkit& tk, std::string_view path, tipo_secuencia& seq);

// Deletes the file at path after checking that it can be opened.
platform::dos_code delete_sequence_file(ui::Toolkit& tk, std::string_view path);

}  // namespace signals
