/*
 * Gives DOS style file services on POSIX descriptors. open and create both go through open_host,
 * which resolves the program's path, applies the read-only rule and accepts regular files only;
 * the other members work on the descriptor it stores, where -1 stands for no file. Failures come
 * back as DOS codes made from errno. The functions at the end work on paths and need no open file.
 */
#include "platform/dos_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/dos_descriptor_io.h"
#include "platform/dos_host.h"

namespace platform {
namespace {

// Call it directly after the failing call, before anything else can change errno.
dos_code last_error(dos_step step) { return dos_code_from_errno(errno, step); }

}  // namespace

// The source is left with -1, so a descriptor has one owner and is closed once.
dos_file::dos_file(dos_file&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)) {}

dos_file& dos_file::operator=(dos_file&& other) noexcept {
  // Without this test a self-move would close the very file it should keep.
  if (this != &other) {
    if (is_open()) close();
    descriptor_ = std::exchange(other.descriptor_, -1);
  }
  return *this;
}

dos_file::~dos_file() {
  if (is_open()) close();
}

dos_code dos_file::open_host(std::string_view program_path, int flags, bool create) {
  // The old file is closed first and stays closed even if the new open fails.
  if (is_open()) close();
  const auto found = find_host_file(program_path);
  if (!found.ok()) return found.code;
  if (!create && !found.value.exists) return dos_file_not_found;
  // Checked before opening, since an emptying open would already have emptied it.
  struct stat old_file {};
  // The mode is examined because open lets a privileged user write whatever the mode bits say. If
  // stat fails here, open decides.
  if ((flags & O_ACCMODE) != O_RDONLY && found.value.exists && stat(found.value.path.c_str(), &old_file) == 0 &&
      S_ISREG(old_file.st_mode) && mode_read_only(old_file.st_mode))
    return dos_access_denied;

  // Non-blocking only while we look: opening a FIFO must not hang the program.
  const int descriptor =
      ::open(found.value.path.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
  if (descriptor < 0) return last_error(dos_step::lookup);
  struct stat info {};
  // Asks the descriptor, not the path, so the object tested is the one opened. A directory opens
  // for reading without error and is turned away here.
  if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(descriptor);
    return dos_access_denied;
  }
  fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
  descriptor_ = descriptor;
  return dos_ok;
}

dos_code dos_file::open(std::string_view path, dos_open_mode mode) {
  const int flags = mode == dos_open_mode::read    ? O_RDONLY
                    : mode == dos_open_mode::write ? O_WRONLY
                                                   : O_RDWR;
  return open_host(path, flags, false);
}

dos_code dos_file::create(std::string_view path) {
  return open_host(path, O_RDWR | O_CREAT | O_TRUNC, true);
}

// Reaching the end early is no error: the value is then below count. After a failure it holds the
// bytes read before it.
dos_result<std::size_t> dos_file::read_up_to(void* buffer, std::size_t count) {
  if (!is_open()) return {dos_file_not_open, 0};
  auto* bytes = static_cast<char*>(buffer);
  std::size_t done = 0;
  while (done < count) {
    const ssize_t got = ::read(descriptor_, bytes + done, count - done);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      return {last_error(dos_step::read), done};
    }
    done += static_cast<std::size_t>(got);
  }
  return {dos_ok, done};
}

dos_code dos_file::read(void* buffer, std::size_t count) {
  const auto got = read_up_to(buffer, count);
  if (!got.ok()) return got.code;
  // With 10 bytes left and 16 asked for, read_up_to gives dos_ok and 10, and this gives
  // dos_disk_read_error; the 10 bytes are in the buffer and the position has moved past them.
  return got.value == count ? dos_ok : dos_disk_read_error;
}

dos_code dos_file::write(const void* data, std::size_t count) {
  if (!is_open()) return dos_file_not_open;
  return write_all(descriptor_, data, count);
}

dos_code dos_file::seek(std::int64_t position) {
  if (!is_open()) return dos_file_not_open;
  // A position beyond the end is accepted and does not lengthen the file until something is
  // written there. A negative one fails with EINVAL, which becomes dos_general_failure.
  if (lseek(descriptor_, static_cast<off_t>(position), SEEK_SET) < 0) {
    return last_error(dos_step::lookup);
  }
  return dos_ok;
}

dos_result<std::int64_t> dos_file::position() const {
  if (!is_open()) return {dos_file_not_open, 0};
  const off_t at = lseek(descriptor_, 0, SEEK_CUR);
  if (at < 0) return {last_error(dos_step::lookup), 0};
  return {dos_ok, static_cast<std::int64_t>(at)};
}

dos_result<std::int64_t> dos_file::size() const {
  if (!is_open()) return {dos_file_not_open, 0};
  struct stat info {};
  if (fstat(descriptor_, &info) != 0) return {last_error(dos_step::lookup), 0};
  return {dos_ok, static_cast<std::int64_t>(info.st_size)};
}

dos_result<dos_file_time> dos_file::time() const {
  if (!is_open()) return {dos_file_not_open, {}};
  struct stat info {};
  if (fstat(descriptor_, &info) != 0) return {last_error(dos_step::lookup), {}};
  return {dos_ok, dos_file_time_from(info.st_mtime)};
}

dos_code dos_file::close() {
  if (!is_open()) return dos_file_not_open;
  // Marked closed before the result is known, so a second close gives dos_file_not_open and does
  // not touch a reused descriptor number. A failure counts as a write error, since delayed writes
  // can fail at this point.
  const int descriptor = std::exchange(descriptor_, -1);
  // After EINTR the descriptor is gone on Linux; retrying could close someone else's.
  if (::close(descriptor) != 0 && errno != EINTR) return last_error(dos_step::write);
  return dos_ok;
}

dos_code erase_file(std::string_view path) {
  const auto found = find_host_file(path);
  if (!found.ok()) return found.code;
  if (!found.value.exists) return dos_file_not_found;
  const char* host = found.value.path.c_str();
  struct stat info {};
  // lstat, because unlink removes a link itself and not the file it points to.
  if (lstat(host, &info) != 0) return last_error(dos_step::lookup);
  if (S_ISDIR(info.st_mode)) return dos_access_denied;
  // unlink asks for rights on the directory, not on the file, so a read-only file has to be
  // refused here. Other access failures are left for unlink to report.
  if (!S_ISLNK(info.st_mode) && (mode_read_only(info.st_mode) || (access(host, W_OK) != 0 && errno == EACCES))) {
    return dos_access_denied;
  }
  if (unlink(host) != 0) return last_error(dos_step::lookup);
  return dos_ok;
}

bool file_exists(std::string_view path) {
  const auto found = find_host_file(path);
  if (!found.ok() || !found.value.exists) return false;
  struct stat info {};
  return stat(found.value.path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool directory_exists(std::string_view path) { return find_host_directory(path).ok(); }

}  // namespace platform
