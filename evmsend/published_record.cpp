#include "evmsend/published_record.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace evmsend {
namespace {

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

bool read_all(int fd, void* into, std::size_t size) {
  auto* bytes = static_cast<unsigned char*>(into);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t got = ::read(fd, bytes + done, size - done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    done += static_cast<std::size_t>(got);
  }
  return true;
}

}  // namespace

std::optional<systems::tipo_ficha_filtro> read_published_record(const std::optional<std::string>& path,
                                                                 std::string& reason) {
  if (!path || path->empty()) {
    reason = std::string("No filter was published (") + published_block_variable + " is not set).";
    return std::nullopt;
  }
  const descriptor file(::open(path->c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
  if (file.get() < 0) {
    reason = "Cannot open the published filter " + *path + ": " + std::strerror(errno) + ".";
    return std::nullopt;
  }
  struct stat status {};
  systems::tipo_ficha_filtro record;
  if (fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != geteuid() ||
      (status.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
    reason = "The published filter " + *path + " is not a private file of this user.";
    return std::nullopt;
  }
  if (status.st_size != static_cast<off_t>(sizeof record) || !read_all(file.get(), &record, sizeof record)) {
    reason = "The published filter " + *path + " is not a filter record.";
    return std::nullopt;
  }
  return record;
}

}  // namespace evmsend
