/*
 * Answers questions about the process's surroundings: drive, current directory and environment.
 * expand_path needs the current directory even for an absolute path, and fails when that cannot be
 * read.
 */
#include "platform/dos_system.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/dos_host.h"
#include "platform/dos_path.h"

namespace platform {

char current_drive() { return dos_drive_letter; }

dos_result<std::string> current_directory() {
  std::vector<char> buffer(256);
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno == ENOENT) return {dos_path_not_found, {}};  // removed under our feet
    if (errno != ERANGE) return {dos_code_from_errno(errno, dos_step::lookup), {}};
    // ERANGE means the buffer was too small, so it doubles, 256 to 512 and on, until the path
    // fits.
    buffer.resize(buffer.size() * 2);
  }
  return {dos_ok, program_text(buffer.data())};
}

dos_result<std::string> expand_path(std::string_view path) {
  auto directory = current_directory();
  if (!directory.ok()) return directory;
  return expand_path_from(path, directory.value);
}

std::optional<std::string> environment_variable(std::string_view name) {
  // getenv needs a terminated name, which a string_view does not promise.
  const char* value = std::getenv(std::string(name).c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

}  // namespace platform
