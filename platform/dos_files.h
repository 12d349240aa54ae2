// Files with DOS semantics: every operation gives a DOS code (dos_error.h) instead of throwing,
// names are found whatever their case on the disk, and new files get upper-case names
// (dos_host.h). Paths are the program's text: code page 437, "/" or "\", optional "C:".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/dos_error.h"
#include "platform/dos_file_time.h"

namespace platform {

// A read or write that the open mode does not allow gives dos_access_denied.
enum class dos_open_mode { read, write, read_write };

class dos_file {
 public:
  dos_file() = default;
  dos_file(const dos_file&) = delete;
  dos_file& operator=(const dos_file&) = delete;
  dos_file(dos_file&& other) noexcept;
  dos_file& operator=(dos_file&& other) noexcept;
  // Closes an open file; a failure to close is lost then, so writers call close() themselves.
  ~dos_file();

  // An existing regular file; a directory or device gives dos_access_denied, as does a mode the
  // file's permissions refuse. An open file is closed first.
  dos_code open(std::string_view path, dos_open_mode mode = dos_open_mode::read);
  // A new empty file for reading and writing; an existing one (any case) is emptied.
  dos_code create(std::string_view path);

  // Exactly count bytes; the end of the file before that is dos_disk_read_error.
  dos_code read(void* buffer, std::size_t count);
  // Up to count bytes: fewer only at the end of the file.
  dos_result<std::size_t> read_up_to(void* buffer, std::size_t count);
  // All of the bytes; a full disk is dos_disk_write_error.
  dos_code write(const void* data, std::size_t count);
  dos_code write(std::string_view bytes) { return write(bytes.data(), bytes.size()); }

  dos_code seek(std::int64_t position);
  dos_result<std::int64_t> position() const;
  dos_result<std::int64_t> size() const;
  dos_result<dos_file_time> time() const;  // of the last change

  dos_code close();
  bool is_open() const { return descriptor_ >= 0; }

 private:
  friend class dos_replacement;
  dos_code open_host(std::string_view program_path, int flags, bool create);

  int descriptor_ = -1;
};

// Removes a file. A directory, or a file the user may not write (DOS: read-only), gives
// dos_access_denied.
dos_code erase_file(std::string_view path);

bool file_exists(std::string_view path);       // a regular file of that name
bool directory_exists(std::string_view path);  // "C:/" and "/" included

}  // namespace platform
