// The error codes of the file services: the DOS codes the program's messages know, the
// run-time library's codes for its own checks, and the critical errors (150 and up).
#pragma once

namespace platform {

using dos_code = int;

inline constexpr dos_code dos_ok = 0;
inline constexpr dos_code dos_file_not_found = 2;
inline constexpr dos_code dos_path_not_found = 3;
inline constexpr dos_code dos_too_many_open_files = 4;
inline constexpr dos_code dos_access_denied = 5;
inline constexpr dos_code dos_not_enough_memory = 8;
inline constexpr dos_code dos_invalid_drive = 15;
inline constexpr dos_code dos_no_more_files = 18;
inline constexpr dos_code dos_disk_read_error = 100;   // also: the file ended before the count
inline constexpr dos_code dos_disk_write_error = 101;  // also: the disk is full
inline constexpr dos_code dos_file_not_open = 103;
inline constexpr dos_code dos_disk_write_protected = 150;
inline constexpr dos_code dos_drive_not_ready = 152;
inline constexpr dos_code dos_device_write_fault = 160;
inline constexpr dos_code dos_general_failure = 162;

// A value, or the code of the failure that left it unset.
template <class T>
struct dos_result {
  dos_code code = dos_ok;
  T value{};
  bool ok() const { return code == dos_ok; }
};

// What the failing call was doing: the same errno means a read error while reading and a
// write error while writing.
enum class dos_step { lookup, read, write };

// The DOS code for a POSIX errno value; 0 gives dos_ok.
dos_code dos_code_from_errno(int error, dos_step step);

}  // namespace platform
