/*
 * Searches a directory in two stages. find_first splits the mask, reads the directory into
 * candidates_ by name alone and hands over to find_next, which examines one candidate after
 * another until one qualifies. next_ carries the position between calls, and found_ changes only
 * on a match.
 */
#include "platform/dos_directory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos_host.h"
#include "platform/dos_path.h"

namespace platform {

dos_code dos_directory_search::find_first(std::string_view mask, std::uint8_t attributes) {
  // Cleared before the mask is checked, so after a failed find_first find_next cannot go on with
  // the earlier search.
  candidates_.clear();
  next_ = 0;
  attributes_ = attributes;

  const auto local = without_drive(mask);
  if (!local.ok()) return local.code;
  const std::string& text = local.value;
  const auto slash = text.rfind('/');
  const std::size_t name_start = slash == std::string::npos ? 0 : slash + 1;
  const std::string_view name_mask = std::string_view(text).substr(name_start);
  auto host = find_host_directory(text.substr(0, name_start));
  if (!host.ok()) return host.code;
  if (name_mask.empty()) return dos_path_not_found;
  host_directory_ = std::move(host.value);

  const auto listing = open_host_directory(host_directory_);
  if (!listing) return dos_code_from_errno(errno, dos_step::lookup);
  while (const dirent* entry = readdir(listing.get())) {
    std::string name = program_text(entry->d_name);
    if (!is_dos_name(name) || !mask_matches(name_mask, name)) continue;
    // The host's spelling is kept for stat, as the host may distinguish case.
    candidates_.push_back({entry->d_name, dos_upper(name)});
  }
  return find_next();
}

dos_code dos_directory_search::find_next() {
  while (next_ < candidates_.size()) {
    const candidate& next = candidates_[next_++];
    const std::string path = join_host_path(host_directory_, next.host_name);
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) continue;  // gone since find_first
    std::uint8_t attributes = 0;
    if (S_ISDIR(info.st_mode)) {
      if ((attributes_ & dos_attribute::directory) == 0) continue;
      attributes = dos_attribute::directory;
    } else if (S_ISREG(info.st_mode)) {
      attributes = dos_attribute::archive;
    } else {
      continue;
    }
    // Mode bits alone do not tell whether this user may write, so access is asked too.
    if (mode_read_only(info.st_mode) || access(path.c_str(), W_OK) != 0) attributes |= dos_attribute::read_only;
    found_ = {next.name, attributes, static_cast<std::int64_t>(info.st_size),
              dos_file_time_from(info.st_mtime)};
    return dos_ok;
  }
  return dos_no_more_files;
}

}  // namespace platform
