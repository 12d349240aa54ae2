// Names the user types for the file commands, turned into the full paths the platform
// takes ("\" is read as "/"; the platform's only drive is C:).
#pragma once

#include <string>
#include <string_view>

#include "platform/dos_error.h"

namespace signals {

// The path with only its last part (the DOS name) upper-cased by fold_upper: directories
// keep their case on this system ("/datos/filt1" is "/datos/FILT1").
std::string fold_base_name(std::string_view path);

// The path with the extension of its last part dropped: everything from the first "." after
// the last separator.
std::string without_extension(std::string_view path);

// The path without extension and without the blanks that pad the base name: what a record's
// nombre_fichero keeps of the file it came from ("/DATOS/EJEMPLO .SEC" is "/DATOS/EJEMPLO").
std::string file_name_stem(std::string_view path);

// The absolute form of a typed name, "." and ".." folded away; dos_invalid_drive for a
// drive other than C:.
platform::dos_result<std::string> complete_name(std::string_view typed);

// A completed path that names an existing directory, with "/" added when it lacks one;
// otherwise the path as it is.
std::string as_directory_if_one(std::string path);

// The browse commands' mask: the extension dropped, the name completed, and an existing
// directory taken as every file in it ("/DATOS" is "/DATOS/*").
platform::dos_result<std::string> browse_mask(std::string_view typed);

// The name of a typed path padded with blanks to 8 characters, as a listed name is.
std::string padded_base(std::string_view name);

}  // namespace signals
