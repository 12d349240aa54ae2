// Saving without risking what the disk holds: the new contents go into a temporary file beside
// the old one, and only a complete, flushed file takes the old one's place, in one rename.
// A failed write, a failed commit or an abandoned replacement leaves the old file as it was.
//
//   dos_replacement save;
//   dos_code code = save.begin("DATOS/SECUENS.DIR");
//   if (code == dos_ok) code = save.write(records);
//   if (code == dos_ok) code = save.commit();
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/dos_error.h"
#include "platform/dos_files.h"

namespace platform {

class dos_replacement {
 public:
  dos_replacement() = default;
  dos_replacement(const dos_replacement&) = delete;
  dos_replacement& operator=(const dos_replacement&) = delete;
  ~dos_replacement() { abandon(); }  // an uncommitted replacement leaves no trace

  // Names the file to replace (found whatever its case; a new one gets an upper-case name)
  // and opens the temporary for writing. A directory, or an old file the user may not write
  // (DOS: read-only), gives dos_access_denied. A replacement already begun is abandoned.
  dos_code begin(std::string_view path);
  // Appends to the new contents. The first failure is kept: commit gives it back and keeps the
  // old file, so a caller that missed it cannot put a half-written file in its place.
  dos_code write(const void* data, std::size_t count);
  dos_code write(std::string_view bytes) { return write(bytes.data(), bytes.size()); }
  // Flushes the temporary to the disk and puts it in the old file's place. On failure (or
  // after a failed write) the temporary is removed and the old file stays.
  dos_code commit();
  void abandon();
  bool is_active() const { return !temporary_.empty(); }

 private:
  void forget();

  dos_file file_;
  dos_code first_failure_ = dos_ok;
  std::string temporary_;  // host paths
  std::string target_;
};

// The whole file replaced by contents, through a dos_replacement.
dos_code replace_file(std::string_view path, std::string_view contents);

}  // namespace platform
