/*
 * Reads fixed-size files and checks folders that must belong to the effective user and be closed
 * to everyone else. read_private_file opens first and then examines the open descriptor, so the
 * checks and the read concern the same file even if the path is replaced meanwhile. Failures leave
 * a sentence in reason.
 */
#include "evmsend/private_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace evmsend {
namespace {

// Closes the file on each return path of read_private_file. Copying is deleted because two owners
// would close the same number twice.
class descriptor {
 public:
  explicit descriptor(int fd) : fd_(fd) {}
  ~descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  descriptor(const descriptor&) = delete;
  descriptor& operator=(const descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

bool read_all(int fd, unsigned char* into, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t got = ::read(fd, into + done, size - done);
    if (got < 0 && errno == EINTR) continue;
    // End of file before size bytes is a failure, which catches a file that shrank after fstat.
    if (got <= 0) return false;
    done += static_cast<std::size_t>(got);
  }
  return true;
}

bool owned_and_closed(const struct stat& status) {
  // One group or other permission bit is enough to refuse: 0600 passes, 0640 does not.
  return status.st_uid == geteuid() && (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

}  // namespace

std::optional<std::vector<unsigned char>> read_private_file(const std::string& path, std::size_t size,
                                                            const std::string& what, std::string& reason) {
  // O_NONBLOCK: a FIFO put in the file's place must not hang the reader.
  const descriptor file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
  if (file.get() < 0) {
    reason = "Cannot open " + what + " " + path + ": " + std::strerror(errno) + ".";
    return std::nullopt;
  }
  struct stat status {};
  if (fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) || !owned_and_closed(status)) {
    reason = "The " + what + " " + path + " is not a private file of this user.";
    return std::nullopt;
  }
  std::vector<unsigned char> bytes(size);
  if (status.st_size != static_cast<off_t>(size) || !read_all(file.get(), bytes.data(), size)) {
    reason = "The " + what + " " + path + " has not the size it must have.";
    return std::nullopt;
  }
  return bytes;
}

bool is_private_directory(const std::string& path, std::string& reason) {
  struct stat status {};
  // lstat examines a symbolic link itself, which then fails S_ISDIR even if it leads to a private
  // folder.
  if (::lstat(path.c_str(), &status) != 0) {
    reason = "Cannot reach " + path + ": " + std::strerror(errno) + ".";
    return false;
  }
  if (!S_ISDIR(status.st_mode) || !owned_and_closed(status)) {
    reason = "The folder " + path + " is not a private folder of this user.";
    return false;
  }
  return true;
}

}  // namespace evmsend
