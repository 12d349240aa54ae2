/*
 * Moves one sequence between its record and its disk file, and deletes such files. Reading fetches
 * the bytes and lets the image code check and unpack them; writing builds the whole image first
 * and then passes it through a replacement file. In each operation a running code lets a step go
 * ahead only while the earlier ones succeeded, so the first failure is the one shown and returned.
 */
#include "signals/files/sequence_file.h"

#include <cstdint>
#include <vector>

#include "platform/dos_files.h"
#include "platform/dos_safe_replace.h"
#include "signals/files/sequence_file_image.h"
#include "signals/files/sequence_file_names.h"
#include "ui/messages.h"

namespace signals {
namespace {

platform::dos_code reported(ui::Toolkit& tk, platform::dos_code code) {
  ui::show_sequence_io_error(tk, code);
  return code;
}

// Reads what a sequence file can hold; the rest of a longer file is never looked at.
platform::dos_code read_file_bytes(std::string_view path, std::vector<std::uint8_t>& bytes) {
  platform::dos_file file;
  if (const platform::dos_code opened = file.open(path, platform::dos_open_mode::read);
      opened != platform::dos_ok)
    return opened;
  // The buffer starts at the largest size, 203 + 12 * 1025 = 12503 bytes, and is then cut to what
  // was really read.
  bytes.resize(largest_sequence_file);
  const auto got = file.read_up_to(bytes.data(), bytes.size());
  // Closed before the read result is looked at, so both outcomes close the file; a read error
  // takes precedence over a close error.
  const platform::dos_code closed = file.close();
  if (!got.ok()) return got.code;
  bytes.resize(got.value);
  return closed;
}

}  // namespace

platform::dos_code read_sequence_file(ui::Toolkit& tk, std::string_view path, tipo_secuencia& seq) {
  std::vector<std::uint8_t> bytes;
  platform::dos_code code = read_file_bytes(path, bytes);
  // A refused image leaves seq as it was, so only fuera has to be set afterwards.
  if (code == platform::dos_ok && !read_sequence_image(bytes, file_name_stem(path), seq))
    code = unreadable_sequence_code;
  seq.fuera = code != platform::dos_ok;
  return code == platform::dos_ok ? code : reported(tk, code);
}

platform::dos_code write_sequence_file(ui::Toolkit& tk, std::string_view path, tipo_secuencia& seq) {
  const std::vector<std::uint8_t> image = sequence_file_image(seq);
  platform::dos_replacement file;
  platform::dos_code code = file.begin(path);
  // Translated right after begin, so the same code coming from a later step would keep its own
  // meaning.
  if (code == platform::dos_file_not_found) code = illegal_name_code;
  if (code == platform::dos_ok) code = file.write(image.data(), image.size());
  if (code == platform::dos_ok) code = file.commit();
  seq.fuera = code != platform::dos_ok;
  return code == platform::dos_ok ? code : reported(tk, code);
}

platform::dos_code delete_sequence_file(ui::Toolkit& tk, std::string_view path) {
  platform::dos_file file;
  platform::dos_code code = file.open(path, platform::dos_open_mode::read);
  // The file was opened only as a test and is closed again before the erase.
  if (code == platform::dos_ok) code = file.close();
  if (code == platform::dos_ok) code = platform::erase_file(path);
  return code == platform::dos_ok ? code : reported(tk, code);
}

}  // namespace signals
