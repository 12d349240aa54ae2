/*
 * Loops over write until the whole buffer is out and turns a failure into a DOS code; bytes
 * written before the failure stay written, and their number is not reported.
 */
#include "platform/dos_descriptor_io.h"

#include <unistd.h>

#include <cerrno>

namespace platform {

dos_code write_all(int descriptor, const void* data, std::size_t count) {
  const auto* bytes = static_cast<const char*>(data);
  std::size_t done = 0;
  while (done < count) {
    const ssize_t put = ::write(descriptor, bytes + done, count - done);
    if (put == 0) return dos_disk_write_error;
    if (put < 0) {
      if (errno == EINTR) continue;
      return dos_code_from_errno(errno, dos_step::write);
    }
    done += static_cast<std::size_t>(put);
  }
  return dos_ok;
}

}  // namespace platform
