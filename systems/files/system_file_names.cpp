/*
 * Translates between typed names, DOS file names, blank-padded directory entries and full paths.
 * The two resolve functions strip the extension, expand the rest and split it, and differ only in
 * how they treat an existing directory. Entry names are compared through one canonical, upper-case
 * form, so padding and letter case do not hide a match. Callers must check the code or the
 * optional before using a result.
 */
#include "systems/files/system_file_names.h"

#include "common/text_util.h"
#include "platform/dos_files.h"
#include "platform/dos_path.h"
#include "platform/dos_system.h"

namespace systems {
namespace {

std::size_t name_start(std::string_view path) {
  const std::size_t separator = path.find_last_of("/:");
  // Without a separator the name starts at 0; "C:AB" gives 2, just after the colon.
  return separator == std::string_view::npos ? 0 : separator + 1;
}

std::string without_typed_extension(std::string_view typed) {
  std::string path = platform::with_slashes(typed);
  const std::size_t start = name_start(path);
  const std::string_view last_part = std::string_view(path).substr(start);
  if (last_part == "." || last_part == "..") return path;
  const std::size_t dot = path.rfind('.');
  // Only a dot inside the last part counts: "/A.B/C" stays whole, while "/A/C.SIS" becomes "/A/C".
  if (dot != std::string::npos && dot >= start) path.resize(dot);
  return path;
}

typed_target split_target(const std::string& full_path) {
  typed_target target;
  platform::dos_path_parts parts = platform::split_path(full_path);
  target.directory = std::move(parts.directory);
  target.name = std::move(parts.name);  // a second extension typed goes with the first
  return target;
}

}  // namespace

typed_target resolve_typed_name(std::string_view typed) {
  auto expanded = platform::expand_path(without_typed_extension(typed));
  if (!expanded.ok()) return typed_target{expanded.code, {}, {}};
  std::string path = std::move(expanded.value);
  if (platform::directory_exists(path)) {
    // A path such as the root already ends in a separator and must not get a second one.
    if (path.back() != '/') path += '/';
    path += '*';
  }
  return split_target(path);
}

typed_target resolve_save_name(std::string_view typed) {
  auto expanded = platform::expand_path(without_typed_extension(typed));
  if (!expanded.ok()) return typed_target{expanded.code, {}, {}};
  std::string path = std::move(expanded.value);
  // The added separator makes the split yield an empty name, so "/DATOS" is seen as a directory
  // and not as a file to save.
  if (platform::directory_exists(path) && path.back() != '/') path += '/';
  return split_target(path);
}

std::optional<std::string> system_file_name(std::string_view base) {
  const auto name = platform::canonical_file_name(std::string(base) + std::string(system_extension));
  if (!name || !platform::is_dos_name(*name)) return std::nullopt;
  return platform::dos_upper(*name);
}

std::string padded_entry_name(std::string_view name) {
  const std::size_t dot = name.find('.');
  std::string base(name.substr(0, dot));
  if (base.size() < 8) base.append(8 - base.size(), ' ');
  return base + std::string(dot == std::string_view::npos ? std::string_view() : name.substr(dot));
}

std::optional<std::string> listed_file_name(const system_directory_entry& entry) {
  const auto name = platform::canonical_file_name(entry.name.view());
  if (!name || !platform::is_dos_name(*name)) return std::nullopt;
  return platform::dos_upper(*name);
}

bool names_same_file(std::string_view a, std::string_view b) {
  const auto canonical_a = platform::canonical_file_name(a);
  const auto canonical_b = platform::canonical_file_name(b);
  // Both names must have a canonical form to be compared by it; if only one has, the texts as
  // written decide.
  if (canonical_a && canonical_b) return platform::dos_upper(*canonical_a) == platform::dos_upper(*canonical_b);
  return a == b;
}

bool entry_matches(std::string_view mask_name, const system_directory_entry& entry) {
  const std::string pattern = platform::dos_upper(std::string(mask_name) + std::string(system_extension));
  const auto listed = listed_file_name(entry);
  // An entry whose name is no DOS name still takes part, by its stored text, so a mask can match
  // it.
  return common::glob_matches(pattern, listed ? *listed : platform::dos_upper(entry.name.view()));
}

std::string path_stem(std::string_view path) {
  std::string stem = platform::with_slashes(path);
  const std::size_t start = name_start(stem);
  const std::size_t dot = stem.rfind('.');
  if (dot != std::string::npos && dot >= start) stem.resize(dot);
  while (stem.size() > start && stem.back() == ' ') stem.pop_back();
  return stem;
}

std::string unpadded_path(std::string_view path) {
  const std::string slashed = platform::with_slashes(path);
  const std::size_t dot = slashed.rfind('.');
  const bool has_extension = dot != std::string::npos && dot >= name_start(slashed);
  // The stem has lost both extension and padding, so the extension is taken from the slashed path
  // and put back.
  return path_stem(slashed) + (has_extension ? slashed.substr(dot) : std::string());
}

}  // namespace systems
