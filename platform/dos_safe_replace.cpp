#include "platform/dos_safe_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string_view>

#include "platform/dos_host.h"

namespace platform {
namespace {

constexpr int temporary_attempts = 100;

std::string directory_of(const std::string& host_path) {
  const auto slash = host_path.rfind('/');
  if (slash == std::string::npos) return {};
  return host_path.substr(0, slash + 1);
}

// The file a symbolic link leads to, so that the link survives the replacement.
std::string followed_link(const std::string& host_path) {
  char resolved[PATH_MAX];
  if (realpath(host_path.c_str(), resolved) == nullptr) return host_path;
  return resolved;
}

// Makes the directory entry of the rename durable; a failure here cannot be undone and
// leaves the new contents in place, so it is not reported.
void flush_directory(const std::string& directory) {
  const int descriptor = ::open(directory.empty() ? "." : directory.c_str(),
                                O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  fsync(descriptor);
  ::close(descriptor);
}

constexpr std::string_view temporary_prefix = ".ondaria-";
constexpr std::string_view temporary_suffix = ".tmp";

std::string temporary_name(pid_t pid, int attempt) {
  return std::string(temporary_prefix) + std::to_string(pid) + "-" + std::to_string(attempt) +
         std::string(temporary_suffix);
}

// The process that made a temporary of this name, or 0 for any other name.
pid_t temporary_owner(std::string_view name) {
  if (!name.starts_with(temporary_prefix) || !name.ends_with(temporary_suffix)) return 0;
  name.remove_prefix(temporary_prefix.size());
  name.remove_suffix(temporary_suffix.size());
  const auto dash = name.find('-');
  if (dash == std::string_view::npos || dash == 0 || dash + 1 == name.size()) return 0;
  const auto digits = [](std::string_view text) {
    return text.size() <= 9 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (!digits(name.substr(0, dash)) || !digits(name.substr(dash + 1))) return 0;
  return static_cast<pid_t>(std::stol(std::string(name.substr(0, dash))));
}

// A save killed between its steps leaves its temporary behind; the next save into the folder
// removes those of processes that are gone. A live process's are its own business.
void remove_abandoned_temporaries(const std::string& directory) {
  const host_directory_listing listing = open_host_directory(directory);
  if (!listing) return;
  while (const dirent* entry = readdir(listing.get())) {
    const pid_t owner = temporary_owner(entry->d_name);
    if (owner <= 0 || owner == getpid()) continue;
    if (kill(owner, 0) == 0 || errno != ESRCH) continue;
    const std::string path = directory + entry->d_name;
    struct stat info {};
    if (lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) unlink(path.c_str());
  }
}

}  // namespace

dos_code dos_replacement::begin(std::string_view path) {
  abandon();
  const auto found = find_host_file(path);
  if (!found.ok()) return found.code;
  std::string target = found.value.path;

  struct stat old_file {};
  const bool replacing = found.value.exists && stat(target.c_str(), &old_file) == 0;
  if (replacing) {
    if (!S_ISREG(old_file.st_mode) || mode_read_only(old_file.st_mode)) return dos_access_denied;
    if (access(target.c_str(), W_OK) != 0) return dos_code_from_errno(errno, dos_step::lookup);
    target = followed_link(target);
  }

  // A name that is no DOS name (it starts with "."), so directory searches never show it.
  const std::string directory = directory_of(target);
  struct stat folder {};
  if (stat(directory.empty() ? "." : directory.c_str(), &folder) == 0 && mode_read_only(folder.st_mode))
    return dos_access_denied;
  remove_abandoned_temporaries(directory);
  for (int attempt = 0; attempt < temporary_attempts; ++attempt) {
    std::string temporary = directory + temporary_name(getpid(), attempt);
    const int descriptor =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (descriptor < 0) {
      if (errno == EEXIST) continue;
      return dos_code_from_errno(errno, dos_step::lookup);
    }
    if (replacing) fchmod(descriptor, old_file.st_mode & 07777);
    file_.descriptor_ = descriptor;
    temporary_ = std::move(temporary);
    target_ = std::move(target);
    return dos_ok;
  }
  return dos_access_denied;
}

dos_code dos_replacement::write(const void* data, std::size_t count) {
  if (!is_active()) return dos_file_not_open;
  const dos_code code = file_.write(data, count);
  if (first_failure_ == dos_ok) first_failure_ = code;
  return code;
}

dos_code dos_replacement::commit() {
  if (!is_active()) return dos_file_not_open;
  dos_code code = first_failure_;
  if (code == dos_ok && fsync(file_.descriptor_) != 0) {
    code = dos_code_from_errno(errno, dos_step::write);
  }
  const dos_code closed = file_.close();
  if (code == dos_ok) code = closed;
  if (code == dos_ok && rename(temporary_.c_str(), target_.c_str()) != 0) {
    code = dos_code_from_errno(errno, dos_step::write);
  }
  if (code != dos_ok) {
    abandon();
    return code;
  }
  flush_directory(directory_of(target_));
  forget();  // the temporary is the file now: nothing to remove
  return dos_ok;
}

void dos_replacement::abandon() {
  if (file_.is_open()) file_.close();
  if (!temporary_.empty()) unlink(temporary_.c_str());
  forget();
}

void dos_replacement::forget() {
  temporary_.clear();
  target_.clear();
  first_failure_ = dos_ok;
}

dos_code replace_file(std::string_view path, std::string_view contents) {
  dos_replacement replacement;
  dos_code code = replacement.begin(path);
  if (code == dos_ok) code = replacement.write(contents);
  if (code == dos_ok) code = replacement.commit();
  return code;
}

}  // namespace platform
