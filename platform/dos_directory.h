// Directory search by mask, as DOS find first / find next: 8.3 names in upper case, in the
// file system's own order. Only entries that are DOS names are seen ("." and "..", names
// longer than 8.3, names with blanks or characters outside code page 437 are not); neither
// are devices, FIFOs or sockets. The directory is read once, at find_first, so files created
// during a search (a directory file being rewritten) do not join it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_error.h"
#include "platform/dos_file_time.h"

namespace platform {

namespace dos_attribute {
inline constexpr std::uint8_t none = 0x00;
inline constexpr std::uint8_t read_only = 0x01;
inline constexpr std::uint8_t hidden = 0x02;
inline constexpr std::uint8_t system = 0x04;
inline constexpr std::uint8_t volume_label = 0x08;
inline constexpr std::uint8_t directory = 0x10;
inline constexpr std::uint8_t archive = 0x20;
}  // namespace dos_attribute

struct dos_found_file {
  std::string name;              // 8.3, DOS upper case, code page 437
  std::uint8_t attributes = 0;   // archive for files, read_only when the user may not write
  std::int64_t size = 0;
  dos_file_time time;
};

class dos_directory_search {
 public:
  // mask: a directory (optional) and a name mask with "*" and "?" (mask_matches). Files are
  // always searched; directories too when attributes hold dos_attribute::directory.
  // dos_no_more_files when nothing matches, dos_path_not_found for a missing directory or an
  // empty mask, dos_access_denied for a directory that cannot be read.
  dos_code find_first(std::string_view mask, std::uint8_t attributes = dos_attribute::none);
  // The next match; dos_no_more_files at the end (and before any find_first).
  dos_code find_next();
  // Pre: the last find_first or find_next gave dos_ok.
  const dos_found_file& found() const { return found_; }

 private:
  struct candidate {
    std::string host_name;
    std::string name;
  };
  std::string host_directory_;
  std::vector<candidate> candidates_;
  std::size_t next_ = 0;
  std::uint8_t attributes_ = 0;
  dos_found_file found_;
};

}  // namespace platform
