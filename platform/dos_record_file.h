// Files of fixed-size records whose count is bounded (the directory files): a file of any
// size costs no more than the records the program holds, and records beyond those are
// carried over a chunk at a time when the file is rewritten.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/dos_error.h"
#include "platform/dos_safe_replace.h"

namespace platform {

struct file_head {
  dos_code code = dos_ok;
  std::vector<std::uint8_t> bytes;  // at most the bytes asked for
  std::int64_t size = 0;            // of the whole file
};

// Opens path for reading and reads up to max_bytes of it.
file_head read_file_head(std::string_view path, std::size_t max_bytes);

// Writes to `to` every whole record of path from record number `first` on for which keep
// holds, in order. A file that ends sooner writes nothing; a missing file is no failure.
dos_code copy_records_from(std::string_view path, std::size_t first, std::size_t record_size,
                           const std::function<bool(std::span<const std::uint8_t>)>& keep,
                           dos_replacement& to);

// Replaces the file at path with the records of it that keep holds: held, its first records
// as read, then those beyond them read from the file again.
template <class Record, class Keep>
dos_code rewrite_kept_records(std::string_view path, std::span<const Record> held, const Keep& keep) {
  dos_replacement rewrite;
  dos_code code = rewrite.begin(path);
  for (const Record& record : held)
    if (code == dos_ok && keep(record)) code = rewrite.write(&record, sizeof record);
  if (code == dos_ok)
    code = copy_records_from(path, held.size(), sizeof(Record), [&keep](std::span<const std::uint8_t> bytes) {
      Record record;
      std::memcpy(static_cast<void*>(&record), bytes.data(), sizeof record);
      return keep(record);
    }, rewrite);
  if (code == dos_ok) code = rewrite.commit();
  return code;
}

}  // namespace platform
