// Files and folders that ondaria hands to the board side: they must be this user's own and
// closed to everyone else, or what they hold could have been put there by another user.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace evmsend {

// The whole content of the regular file at path, when it is this user's, readable by nobody
// else and exactly size bytes long. Refused, with the reason (naming what as the file): a
// link, another kind of file, another owner, group or other rights, another size.
std::optional<std::vector<unsigned char>> read_private_file(const std::string& path, std::size_t size,
                                                            const std::string& what, std::string& reason);

// The folder at path is a directory of this user's that nobody else may enter.
bool is_private_directory(const std::string& path, std::string& reason);

}  // namespace evmsend
