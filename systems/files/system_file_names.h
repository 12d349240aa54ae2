// The names of the system file dialogs: what a typed name stands for, the names of the
// directory file's entries, and the masks that choose among them. Text work on the program's
// own text (code page 437); only the two resolve functions look at the disk, for the current
// directory and whether a name is a directory.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/dos_error.h"
#include "systems/design/system_record.h"

namespace systems {

inline constexpr std::string_view system_extension = ".SIS";

// A typed name as the dialogs take it.
struct typed_target {
  platform::dos_code code = platform::dos_ok;  // of the expansion: dos_invalid_drive
  std::string directory;  // absolute, with its trailing "/"
  std::string name;       // the name without extension: a base name, a mask or empty
  bool is_mask() const { return name.find('*') != std::string::npos; }
};

// The typed extension dropped (from the last "." after the last separator; "." and ".."
// are directories, not extensions), the rest expanded to a full path, an existing directory
// taken as every file in it ("/DATOS" is "/DATOS/*"), then split.
typed_target resolve_typed_name(std::string_view typed);

// The same for a name to save under: a directory is not widened to a mask, so a name that
// ends in a separator has an empty name part.
typed_target resolve_save_name(std::string_view typed);

// The DOS file a base name and ".SIS" stand for ("ab" is "AB.SIS", a longer base cut to 8);
// nothing for a base that makes no DOS name (empty, a wildcard, a blank inside, a separator).
std::optional<std::string> system_file_name(std::string_view base);

// The entry name of a DOS file name: its base padded with blanks to 8, then its extension
// ("AB.SIS" is "AB      .SIS"). Pre: name is a DOS name.
std::string padded_entry_name(std::string_view name);

// The DOS file an entry names, upper-cased ("AB.SIS"); nothing when the stored name is no
// DOS name (a damaged entry, or one that would reach another directory).
std::optional<std::string> listed_file_name(const system_directory_entry& entry);

// Whether two names (padded or not) name the same file, whatever their case. Names that are
// no DOS names are compared as written, their blanks included.
bool names_same_file(std::string_view a, std::string_view b);

// A mask's name part and ".SIS" against an entry's name, without the padding blanks and
// without case: every "*" stands for any run of characters, every other character for
// itself ("F*" matches "FILTRO  .SIS", "*O" matches it too).
bool entry_matches(std::string_view mask_name, const system_directory_entry& entry);

// A file's stored path without its extension and the blanks that pad the base name: what
// the save proposes ("/DATOS/AB      .SIS" is "/DATOS/AB").
std::string path_stem(std::string_view path);

// A file's path as the status shows it: the blanks that pad the base name dropped, the
// extension kept ("/DATOS/AB      .SIS" is "/DATOS/AB.SIS").
std::string unpadded_path(std::string_view path);

}  // namespace systems
