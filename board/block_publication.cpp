/*
 * Writes a block image to a new file in a new private directory and ties both to the life of a
 * published_block. publish creates the directory, then the file, and hands the object over by
 * move; the destructor undoes both, so the owner must keep it until the child has finished
 * reading.
 */
#include "board/block_publication.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/dos_system.h"

namespace board {
namespace {

// A relative TMPDIR is ignored, so the published path is absolute whatever folder the child works
// in.
std::string temporary_root() {
  const auto tmpdir = platform::environment_variable("TMPDIR");
  if (tmpdir && !tmpdir->empty() && tmpdir->front() == '/') return *tmpdir;
  return "/tmp";
}

// write may take fewer bytes than asked, so the loop goes on from done; an empty span succeeds at
// once.
bool write_all(int descriptor, std::span<const std::byte> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = ::write(descriptor, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    done += static_cast<std::size_t>(wrote);
  }
  return true;
}

platform::dos_code failure(platform::dos_step step) {
  // A write that returns 0 sets no errno, hence the fallback to EIO.
  const int error = errno != 0 ? errno : EIO;
  return platform::dos_code_from_errno(error, step);
}

}  // namespace

std::optional<published_block> published_block::publish(std::span<const std::byte> image,
                                                         platform::dos_code& code) {
  std::string pattern = temporary_root() + "/ondaria-board-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  errno = 0;
  if (mkdtemp(name.data()) == nullptr) {  // mode 0700
    code = failure(platform::dos_step::lookup);
    return std::nullopt;
  }
  // From here block owns the directory, so the failure returns below clean up through its
  // destructor.
  published_block block(name.data(), std::string(name.data()) + "/block");
  const int descriptor = ::open(block.file_.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (descriptor < 0) {
    code = failure(platform::dos_step::write);
    return std::nullopt;
  }
  const bool written = write_all(descriptor, image);
  code = written ? platform::dos_ok : failure(platform::dos_step::write);
  // A failed close counts too, but does not replace an earlier write error.
  if (::close(descriptor) != 0 && code == platform::dos_ok) code = failure(platform::dos_step::write);
  if (code != platform::dos_ok) return std::nullopt;
  return block;
}

published_block::published_block(published_block&& other) noexcept
    : directory_(std::move(other.directory_)), file_(std::move(other.file_)) {
  // A moved-from string need not be empty; clearing both keeps the old object's destructor from
  // deleting the files.
  other.directory_.clear();
  other.file_.clear();
}

published_block::~published_block() {
  // The file goes first, since rmdir removes only empty directories.
  if (!file_.empty()) ::unlink(file_.c_str());
  if (!directory_.empty()) ::rmdir(directory_.c_str());
}

}  // namespace board
