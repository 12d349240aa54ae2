// DOS names on this platform: the text rules of paths, 8.3 names and masks. Pure functions on
// the program's own text (code page 437); nothing here touches the disk.
//
// Paths: "/" is the separator and a "\" the program writes is read as "/". The platform has
// one drive, C:, whose root is the file system's root: "C:/DATOS" is "/DATOS" and "C:DATOS" is
// "DATOS" in the current directory. Any other drive letter is an invalid drive.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/dos_error.h"

namespace platform {

inline constexpr char dos_drive_letter = 'C';

// Upper case as DOS folds file names in code page 437: ASCII letters, and accented letters to
// their upper-case form, or to the plain letter where the code page has none ("é" is "É",
// "á" is "A", "ñ" is "Ñ").
char dos_upper(char c);
std::string dos_upper(std::string_view text);

// Every "\" turned into "/".
std::string with_slashes(std::string_view path);

// The path with "/" separators and without the drive prefix; dos_invalid_drive for a drive
// other than C: (the value then keeps the prefix).
dos_result<std::string> without_drive(std::string_view path);

struct dos_path_parts {
  std::string directory;  // up to and with the last "/" (or a bare drive prefix); may be empty
  std::string name;
  std::string extension;  // from the last "." of the name part on, dot included; may be empty
};
dos_path_parts split_path(std::string_view path);

// The absolute form of path with "." and ".." folded away, taken relative to current_directory
// (itself absolute); a trailing "/" stays. dos_invalid_drive for another drive (the value is
// then the path with "/" separators, unexpanded).
dos_result<std::string> expand_path_from(std::string_view path, std::string_view current_directory);

// The file a name (without directory) stands for: trailing blanks of the base name and of the
// extension dropped ("AB      .SEC" is "AB.SEC"), the base cut to 8 and the extension to 3
// characters, case kept. Nothing when it is no DOS name: empty base, a second ".", a blank
// inside, a control character, a wildcard, a double quote or one of +,/:;<=>[\]|.
std::optional<std::string> canonical_file_name(std::string_view name);

// True when name is a DOS name exactly as written (what a directory entry must be to be seen).
bool is_dos_name(std::string_view name);

// DOS 8.3 matching of a name (without directory) against a mask: both are laid out as 8 + 3
// blank-padded fields, "?" matches any character or none, "*" fills the rest of its field with
// "?" (what follows it in that field is ignored), letters match in any case. So "*" alone
// matches only names without an extension, "*.*" every name, "SEN??.*" "SEN", "SENO", "SENOS".
bool mask_matches(std::string_view mask, std::string_view name);

}  // namespace platform
