/*
 * Resolves a path in the program's text to a host path, one component at a time: each is tried as
 * spelled, and only a miss leads to a scan of its directory for an equal name in upper case. Both
 * public lookups settle drive and separators in local_path and then go through walk_directory; the
 * file lookup keeps the last component apart, since it may name a file yet to be made. Nothing is
 * cached, so an answer holds only while the disk stays as it is.
 */
#include "platform/dos_host.h"

#include <sys/stat.h>

#include <cerrno>

#include "common/cp437.h"
#include "platform/dos_path.h"

namespace platform {
namespace {

bool is_directory(const std::string& host_path) {
  struct stat info {};
  return stat(host_path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The first entry of host_directory whose name equals program_name under DOS upper case and
// that passes accept; empty when there is none.
template <class Accept>
dos_result<std::string> find_entry_ignoring_case(const std::string& host_directory,
                                                 std::string_view program_name, Accept accept) {
  const auto directory = open_host_directory(host_directory);
  if (!directory) return {dos_code_from_errno(errno, dos_step::lookup), {}};
  const std::string wanted = dos_upper(program_name);
  while (const dirent* entry = readdir(directory.get())) {
    const std::string_view name = entry->d_name;
    if (dos_upper(program_text(name)) != wanted) continue;
    std::string path = join_host_path(host_directory, name);
    // A refused entry does not end the scan: when a directory is wanted, a file "datos" is passed
    // over and a directory "Datos" further on can still be found.
    if (accept(path)) return {dos_ok, std::move(path)};
  }
  return {dos_ok, {}};
}

// Separators and drive settled; a NUL byte would cut the name short behind our back.
dos_result<std::string> local_path(std::string_view program_path) {
  if (program_path.find('\0') != std::string_view::npos) return {dos_path_not_found, {}};
  return without_drive(program_path);
}

dos_result<std::string> walk_directory(std::string_view directory) {
  std::string host = !directory.empty() && directory.front() == '/' ? "/" : "";
  while (!directory.empty()) {
    const auto slash = directory.find('/');
    const std::string_view component = directory.substr(0, slash);
    directory = slash == std::string_view::npos ? std::string_view{} : directory.substr(slash + 1);
    if (component.empty()) continue;
    std::string exact = join_host_path(host, host_text(component));
    // "." and ".." go to the host unchecked and are not folded as text, so ".." after a symbolic
    // link means the parent of the link's target.
    if (component == "." || component == ".." || is_directory(exact)) {
      host = std::move(exact);
      continue;
    }
    auto found = find_entry_ignoring_case(host, component, is_directory);
    if (!found.ok()) {
      // What is missing here is a part of the directory, so the file code becomes the path code.
      return {found.code == dos_file_not_found ? dos_path_not_found : found.code, {}};
    }
    if (found.value.empty()) return {dos_path_not_found, {}};
    host = std::move(found.value);
  }
  return {dos_ok, std::move(host)};
}

}  // namespace

std::string host_text(std::string_view program_text) { return common::cp437_to_utf8(program_text); }

std::string program_text(std::string_view host_text) { return common::utf8_to_cp437(host_text); }

host_directory_listing open_host_directory(const std::string& host_directory) {
  return host_directory_listing(opendir(host_directory.empty() ? "." : host_directory.c_str()));
}

std::string join_host_path(std::string_view directory, std::string_view name) {
  std::string path(directory);
  if (!path.empty() && path.back() != '/') path += '/';
  path += name;
  return path;
}

dos_result<std::string> find_host_directory(std::string_view program_directory) {
  auto local = local_path(program_directory);
  if (!local.ok()) return local;
  return walk_directory(local.value);
}

dos_result<host_file> find_host_file(std::string_view program_path) {
  const auto local = local_path(program_path);
  if (!local.ok()) return {local.code, {}};
  const std::string_view path = local.value;
  const auto slash = path.rfind('/');
  // The directory keeps its "/": for "/X" it is "/", which starts the walk at the root, where an
  // empty one would mean the current directory.
  const std::string_view directory =
      slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash + 1);
  const std::string_view name =
      slash == std::string_view::npos ? path : path.substr(slash + 1);

  auto host_directory = walk_directory(directory);
  if (!host_directory.ok()) return {host_directory.code, {}};
  // The cut comes before the lookup and entries on the disk are not cut: "SECUENCIA.DIR" looks for
  // "SECUENCI.DIR" and does not find a disk file with the nine-letter name.
  const auto canonical = canonical_file_name(name);
  if (!canonical) return {dos_file_not_found, {}};

  std::string exact = join_host_path(host_directory.value, host_text(*canonical));
  struct stat info {};
  if (stat(exact.c_str(), &info) == 0) return {dos_ok, {std::move(exact), true}};
  // Only a missing name is worth a scan; any other failure is reported as it is.
  if (errno != ENOENT) return {dos_code_from_errno(errno, dos_step::lookup), {}};

  // stat follows links, so an entry whose link leads nowhere does not count as existing.
  const auto exists = [](const std::string& candidate) {
    struct stat candidate_info {};
    return stat(candidate.c_str(), &candidate_info) == 0;
  };
  auto found = find_entry_ignoring_case(host_directory.value, *canonical, exists);
  if (!found.ok()) return {found.code, {}};
  if (!found.value.empty()) return {dos_ok, {std::move(found.value), true}};
  return {dos_ok,
          {join_host_path(host_directory.value, host_text(dos_upper(*canonical))), false}};
}

}  // namespace platform
