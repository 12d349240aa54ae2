/*
 * Reads the bounded head of a record file, and streams the records beyond it into a replacement
 * that the caller begins and commits. The source can be read during the rewrite because the new
 * contents go to a temporary file.
 */
#include "platform/dos_record_file.h"

#include <algorithm>

#include "platform/dos_files.h"

namespace platform {
namespace {

constexpr std::size_t records_per_chunk = 1024;

}  // namespace

file_head read_file_head(std::string_view path, std::size_t max_bytes) {
  file_head head;
  dos_file file;
  head.code = file.open(path, dos_open_mode::read);
  if (head.code != dos_ok) return head;
  const auto size = file.size();
  if (!size.ok()) {
    head.code = size.code;
    return head;
  }
  head.size = size.value;
  // A negative size is raised to 0 before the cast, which would otherwise make it huge.
  head.bytes.resize(std::min<std::size_t>(max_bytes, static_cast<std::size_t>(std::max<std::int64_t>(size.value, 0))));
  const auto got = file.read_up_to(head.bytes.data(), head.bytes.size());
  const dos_code closed = file.close();
  head.code = got.ok() ? closed : got.code;
  // The file may have shrunk since size() was asked; after a failure no bytes are given, though
  // size stays set.
  head.bytes.resize(head.code == dos_ok ? got.value : 0);
  return head;
}

dos_code copy_records_from(std::string_view path, std::size_t first, std::size_t record_size,
                           const std::function<bool(std::span<const std::uint8_t>)>& keep,
                           dos_replacement& to) {
  dos_file file;
  dos_code code = file.open(path, dos_open_mode::read);
  if (code == dos_file_not_found) return dos_ok;
  if (code == dos_ok) code = file.seek(static_cast<std::int64_t>(first * record_size));
  // A whole number of records, so none straddles two full chunks.
  std::vector<std::uint8_t> chunk(records_per_chunk * record_size);
  while (code == dos_ok) {
    const auto got = file.read_up_to(chunk.data(), chunk.size());
    if (!got.ok()) return got.code;
    // A partial record at the end is left out: with 32-byte records, 70 bytes give two and the
    // last 6 are dropped.
    for (std::size_t at = 0; code == dos_ok && at + record_size <= got.value; at += record_size) {
      const std::span<const std::uint8_t> record(chunk.data() + at, record_size);
      if (keep(record)) code = to.write(record.data(), record.size());
    }
    if (got.value < chunk.size()) break;
  }
  const dos_code closed = file.is_open() ? file.close() : dos_ok;
  return code != dos_ok ? code : closed;
}

}  // namespace platform
