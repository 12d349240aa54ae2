// The printer device "PRN". The environment variable ONDARIA_PRN names it: a file or device
// path, appended to, or "|command", whose standard input receives the bytes (run by
// /bin/sh -c; it is the user's own setting). Unset or empty: the file "ondaria.prn" in the
// current directory. Bytes go out unchanged (code page 437 and printer commands alike).
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

#include "platform/dos_error.h"

namespace platform {

// The code of a printer that cannot be opened; callers show their "not ready" message.
inline constexpr dos_code printer_not_ready = dos_drive_not_ready;

class printer {
 public:
  printer() = default;
  printer(const printer&) = delete;
  printer& operator=(const printer&) = delete;
  ~printer();  // closes; a command is waited for

  // The device ONDARIA_PRN names, or "ondaria.prn".
  static std::string configured_device();

  dos_code open() { return open(configured_device()); }
  // printer_not_ready when the file or device cannot be opened for appending, or the command
  // cannot be started. An open printer is closed first.
  dos_code open(std::string_view device);
  // dos_device_write_fault when a command no longer reads (it ended); other failures as files.
  dos_code write(std::string_view bytes);
  // For a command: waits for it; it failing (exit status other than 0, or a signal) is
  // dos_device_write_fault, so is a command the shell could not run.
  dos_code close();
  bool is_open() const { return descriptor_ >= 0; }

 private:
  dos_code open_file(const std::string& path);
  dos_code open_command(const std::string& command);

  int descriptor_ = -1;
  pid_t command_ = -1;
};

}  // namespace platform
