/*
 * Turns typed names into full paths, search masks and padded names by plain text handling, asking
 * the platform only to expand a path or to see whether a directory exists. The functions that
 * change the last part share one rule for where it begins, so directories are left alone.
 */
#include "signals/files/sequence_file_names.h"

#include "platform/dos_files.h"
#include "platform/dos_path.h"
#include "platform/dos_system.h"
#include "ui/screen_text.h"

namespace signals {
namespace {

// The colon counts as a separator, so in "C:FILT" the name starts at position 2.
std::size_t name_start(std::string_view path) {
  const std::size_t separator = path.find_last_of("/\\:");
  return separator == std::string_view::npos ? 0 : separator + 1;
}

}  // namespace

std::string fold_base_name(std::string_view path) {
  const std::size_t start = name_start(path);
  return std::string(path.substr(0, start)) + ui::fold_upper(path.substr(start));
}

std::string without_extension(std::string_view path) {
  const std::size_t start = name_start(path);
  // Searching from the name's start ignores dots in directories: "/A.B/FILT" stays whole. When no
  // dot is found, substr takes everything.
  const std::size_t dot = path.find('.', start);
  return std::string(path.substr(0, dot));
}

std::string file_name_stem(std::string_view path) {
  std::string stem = without_extension(path);
  const std::size_t start = name_start(stem);
  while (stem.size() > start && stem.back() == ' ') stem.pop_back();
  return stem;
}

platform::dos_result<std::string> complete_name(std::string_view typed) {
  return platform::expand_path(platform::with_slashes(typed));
}

std::string as_directory_if_one(std::string path) {
  if (!platform::directory_exists(path)) return path;
  // The empty test must come first, as back() needs a character.
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

platform::dos_result<std::string> browse_mask(std::string_view typed) {
  auto completed = complete_name(without_extension(platform::with_slashes(typed)));
  if (!completed.ok()) return completed;
  completed.value = as_directory_if_one(std::move(completed.value));
  // Only a path ending in "/" gets the star; a file name stays as completed.
  if (completed.value.back() == '/') completed.value += '*';
  return completed;
}

std::string padded_base(std::string_view name) { return ui::pad_text(name, ' ', -8); }

}  // namespace signals
