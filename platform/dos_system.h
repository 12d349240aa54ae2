// The program's surroundings as DOS gave them: the current drive and directory, full paths,
// the environment. Today's date comes from the Clock (clock.h), which --clock can fix.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/dos_error.h"

namespace platform {

// Always dos_drive_letter: the platform has one drive, whose root is the file system's root.
char current_drive();

// The current directory in the program's text (code page 437), "/" separated, without a
// drive prefix and without a trailing "/" (except the root "/").
dos_result<std::string> current_directory();

// expand_path_from against the current directory.
dos_result<std::string> expand_path(std::string_view path);

// The value of an environment variable, as the environment holds it; nothing when unset.
std::optional<std::string> environment_variable(std::string_view name);

}  // namespace platform
