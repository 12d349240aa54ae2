/*
 * Turns the filter record into the bytes of a system file and back, using the record's own memory
 * as the file image. Saving builds the image, replaces the file and touches the record in memory
 * only after the disk write succeeded. Loading lays the bytes over a copy of the caller's record,
 * checks and corrects them there, and copies the result back only when it is accepted, so a
 * refusal leaves the caller's record whole.
 */
#include "systems/files/system_file.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <type_traits>

#include "common/file_comment.h"
#include "platform/dos_files.h"
#include "platform/dos_safe_replace.h"
#include "systems/files/system_file_names.h"

namespace systems {
namespace {

// The record is copied to and from files as raw bytes, which the language allows only for a
// trivially copyable type; a member such as std::string would stop the build here.
static_assert(std::is_trivially_copyable_v<tipo_ficha_filtro>);

bool is_full_image(const tipo_ficha_filtro& record) { return uses_band_table(record.tipo); }

std::uint8_t* image_bytes(tipo_ficha_filtro& record) {
  return reinterpret_cast<std::uint8_t*>(&record);
}

// Copies bytes[from, to) (as far as there are bytes) to the same offsets of the record.
// Returns whether the whole stretch was there.
bool read_stretch(std::span<const std::uint8_t> bytes, std::size_t from, std::size_t to,
                  tipo_ficha_filtro& into) {
  // With 1700 bytes and the stretch 1647 to 1957, end is 1700: 53 bytes are copied and the result
  // is false. With 1000 bytes end lies before from, so nothing is copied.
  const std::size_t end = std::min(bytes.size(), to);
  if (end > from) std::memcpy(image_bytes(into) + from, bytes.data() + from, end - from);
  return bytes.size() >= to;
}

}  // namespace

std::vector<std::uint8_t> system_file_image(const tipo_ficha_filtro& record,
                                            std::string_view comment) {
  tipo_ficha_filtro image = record;
  clear_unused_specification(image);
  std::string wrapped;
  wrapped += comment_opening_mark;
  wrapped += comment;
  wrapped += comment_closing_mark;
  image.comentario = common::pstring<78>{};  // the unused characters written as zeros
  image.comentario.assign(wrapped);
  const std::size_t size = is_full_image(image) ? full_image_size : short_image_size;
  const std::uint8_t* first = reinterpret_cast<const std::uint8_t*>(&image);
  return std::vector<std::uint8_t>(first, first + size);
}

read_outcome read_system_image(std::span<const std::uint8_t> bytes, tipo_ficha_filtro& into) {
  read_outcome outcome;
  // Bytes that a short file lacks keep the caller's values, since the copy starts from them.
  tipo_ficha_filtro loaded = into;
  const bool short_file = !read_stretch(bytes, 0, short_image_size, loaded);
  outcome.unrecognised_format = short_file;
  // Codes no command knows would leave every system command shut until the program ends.
  if (bytes.empty() || !has_known_codes(loaded)) {
    outcome.unrecognised_format = outcome.refused = true;
    return outcome;
  }
  // The band table waits until the codes are checked, because the loaded tipo decides whether it
  // belongs to the file.
  if (uses_band_table(loaded.tipo)) {
    if (!read_stretch(bytes, short_image_size, full_image_size, loaded)) {
      outcome.unrecognised_format = true;
    }
  } else {
    loaded.n_bandas = 0;
  }
  outcome.risky_system = loaded.ncerosi == rescue_mark;
  clamp_counts(loaded);

  const std::string comment = common::unwrapped_comment(loaded.comentario.view());
  loaded.comentario.assign(comment == description_line(loaded) ? std::string() : comment);
  if (short_file) loaded.nceros_at = 0;
  into = loaded;
  return outcome;
}

file_read_result read_system_file(std::string_view path, tipo_ficha_filtro& record) {
  platform::dos_file file;
  file_read_result result;
  result.code = file.open(path, platform::dos_open_mode::read);
  if (result.code != platform::dos_ok) return result;
  std::array<std::uint8_t, full_image_size> buffer{};
  const auto got = file.read_up_to(buffer.data(), buffer.size());
  const platform::dos_code closed = file.close();
  // A read error takes precedence; the close code counts only after a good read.
  result.code = got.ok() ? closed : got.code;
  if (result.code != platform::dos_ok) return result;

  result.outcome = read_system_image(std::span(buffer.data(), got.value), record);
  if (!result.outcome.refused) record.nombre.assign(unpadded_path(path));
  return result;
}

void record_saved(tipo_ficha_filtro& record, std::string_view comment) {
  // Clearing the unused specification can clear n as well, and the record in memory must still
  // hold its order.
  const std::int16_t order = record.n;
  clear_unused_specification(record);
  record.n = order;
  if (record.comentario.size() != 0) record.comentario.assign(comment);
}

platform::dos_code write_system_file(std::string_view path, tipo_ficha_filtro& record,
                                     std::string_view comment) {
  const std::vector<std::uint8_t> image = system_file_image(record, comment);
  const platform::dos_code code = platform::replace_file(
      path, std::string_view(reinterpret_cast<const char*>(image.data()), image.size()));
  if (code != platform::dos_ok) return code;
  record_saved(record, comment);
  record.nombre = path;
  return platform::dos_ok;
}

}  // namespace systems
