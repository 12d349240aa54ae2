// Where the program's DOS paths meet the file system. The program speaks code page 437, the
// file system UTF-8; names are turned from one to the other here and nowhere else. A name the
// program gives is found whatever its case on the disk: the exact spelling first, else the
// first directory entry (in readdir order) equal to it under DOS upper case.
#pragma once

#include <dirent.h>

#include <memory>
#include <string>
#include <string_view>

#include "platform/dos_error.h"

namespace platform {

std::string host_text(std::string_view program_text);     // code page 437 to UTF-8
std::string program_text(std::string_view host_text);      // UTF-8 to code page 437

// "dir" + "/" + "name" without doubling the "/"; an empty dir is the current directory.
std::string join_host_path(std::string_view directory, std::string_view name);

struct host_directory_closer {
  void operator()(DIR* directory) const { closedir(directory); }
};
using host_directory_listing = std::unique_ptr<DIR, host_directory_closer>;
// Null on failure, errno set; an empty directory is the current directory.
host_directory_listing open_host_directory(const std::string& host_directory);

// The host directory a program directory names (an empty one is the current directory, given
// back empty). dos_path_not_found when a part is missing or no directory, dos_access_denied
// when a part cannot be searched, dos_invalid_drive for a drive other than C:.
dos_result<std::string> find_host_directory(std::string_view program_directory);

// DOS's read-only attribute, read from the permission bits themselves: no one may write a
// file (or into a folder) that has none, the superuser included, whom access() lets write all.
constexpr bool mode_read_only(unsigned mode) { return (mode & 0222U) == 0; }

struct host_file {
  std::string path;     // the entry found, or where a new file of that name goes
  bool exists = false;
};

// The host file a program path names. The name part is taken as DOS takes it
// (canonical_file_name): a name that is no DOS name gives dos_file_not_found. A new file's
// path carries the name in DOS upper case, the case every DOS file name has.
dos_result<host_file> find_host_file(std::string_view program_path);

}  // namespace platform
