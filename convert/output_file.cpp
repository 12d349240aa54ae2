/*
 * Reads a whole file into memory and writes outputs through a temporary file. write_replacing
 * makes the temporary, lets the callback fill it by path, syncs it and renames it to the output;
 * write_text_replacing is that with a callback for text. The rename replaces an existing file
 * without asking, so refuse_existing has to be called first.
 */
#include "convert/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace convert {
namespace {

// Reads errno, so call it straight after the call that failed.
std::string system_error(const std::string& path) { return path + ": " + std::strerror(errno); }

std::string directory_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

// Closes its descriptor on every way out of a scope; -1 means there is none. A copy would close
// the same number twice.
struct descriptor {
  int fd = -1;
  ~descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

outcome<std::vector<std::uint8_t>> read_file_bytes(const std::string& path, std::size_t limit) {
  using result = outcome<std::vector<std::uint8_t>>;
  descriptor file;
  file.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file.fd < 0) return result::failed(system_error(path));
  struct stat info {};
  if (::fstat(file.fd, &info) != 0) return result::failed(system_error(path));
  // For a pipe or a device st_size does not tell how much there is to read, and the limit and the
  // buffer both rest on it.
  if (!S_ISREG(info.st_mode)) return result::failed(path + ": not a regular file");
  if (static_cast<std::uint64_t>(info.st_size) > limit)
    return result::failed(path + ": " + std::to_string(info.st_size) + " bytes, more than the " +
                          std::to_string(limit) + " this kind of file may have");
  // One byte more than the file said it has, to see it grow.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size) + 1);
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(file.fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return result::failed(system_error(path));
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  // A file of 100 bytes gets a buffer of 101: got is 100 when it kept its size and 101 when it
  // grew. One that shrank is returned at the length read.
  if (got == bytes.size()) return result::failed(path + ": it grew while it was read");
  bytes.resize(got);
  return bytes;
}

problem refuse_existing(const std::string& path, bool replace) {
  struct stat info {};
  // A failed stat counts as nothing there; a path that cannot be used shows up when it is written.
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  if (S_ISDIR(info.st_mode)) return path + " is a directory";
  if (!replace) return path + " exists (give --force to replace it)";
  return std::nullopt;
}

problem write_replacing(const std::string& path, const std::function<problem(const std::string&)>& write) {
  // In the output's own directory, because rename cannot cross file systems.
  std::string temporary = directory_of(path) + ".ondaria-convert-XXXXXX";
  descriptor file;
  // mkstemp replaces the X's in place, so temporary holds the real name only from here on.
  file.fd = ::mkstemp(temporary.data());
  if (file.fd < 0) return "cannot write beside " + path + ": " + std::strerror(errno);
  // mkstemp makes an owner-only file; the output gets the usual permissions.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(file.fd, 0666 & ~mask);
  ::close(file.fd);
  // Keeps the destructor from closing this number again after write may have reused it.
  file.fd = -1;
  problem failed = write(temporary);
  if (!failed) {
    // Synced before the rename, so that after a crash the output's name does not lead to data that
    // never reached the disk.
    descriptor sync;
    sync.fd = ::open(temporary.c_str(), O_RDONLY | O_CLOEXEC);
    if (sync.fd < 0 || ::fsync(sync.fd) != 0) failed = system_error(temporary);
  }
  if (!failed && ::rename(temporary.c_str(), path.c_str()) != 0) failed = system_error(path);
  if (failed) ::unlink(temporary.c_str());
  return failed;
}

problem write_text_replacing(const std::string& path, std::string_view text) {
  return write_replacing(path, [text](const std::string& temporary) -> problem {
    std::FILE* out = std::fopen(temporary.c_str(), "wb");
    if (out == nullptr) return system_error(temporary);
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    // Closed even after a short write. fclose flushes the buffer, so a full disk may show only
    // here.
    const bool closed = std::fclose(out) == 0;
    if (!written || !closed) return temporary + ": write failed";
    return std::nullopt;
  });
}

}  // namespace convert
