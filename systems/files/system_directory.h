// The directory file "sistemas.dir" of a directory: its 86-byte entries in the order they
// were written, read up to what a directory holds and written whole. The names in it are
// outside input, checked (system_file_names.h) before any path is built from them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/dos_error.h"
#include "platform/dos_file_time.h"
#include "systems/design/system_record.h"

namespace systems {

// Every whole entry of the file's bytes; a cut-off last entry is not one.
std::vector<system_directory_entry> parse_system_directory(std::span<const std::uint8_t> bytes);
std::string system_directory_bytes(std::span<const system_directory_entry> entries);

system_directory_entry make_directory_entry(std::string_view name, std::string_view date,
                                            std::string_view comment);

// "Miércoles 3-7-2024" (code page 437): the weekday, a blank, day-month-year without
// leading zeros; the date of a save.
std::string save_date_text(const platform::dos_date& date);
// "3-7-2024": the date of an entry rebuilt from a file's time stamp.
std::string stamp_date_text(const platform::dos_file_time& time);

struct system_directory_contents {
  platform::dos_code code = platform::dos_ok;  // dos_file_not_found when there is none
  std::vector<system_directory_entry> entries;  // the file's whole entries, 750 at most
  bool empty = false;                           // the file holds no whole entry
  bool overfull = false;                        // more entries than max_directory_entries
};
// No more than max_directory_entries entries are read, whatever the file's size.
system_directory_contents load_system_directory(std::string_view path);

// What a save keeps of a directory's entries: every entry that names another file, and the
// first one that named entry_name (the save's renewal question is about it).
struct system_directory_split {
  std::vector<system_directory_entry> kept;
  std::optional<system_directory_entry> listed;
};
system_directory_split split_out_entry(std::span<const system_directory_entry> entries,
                                       std::string_view entry_name);

// The directory file of a directory given with its trailing "/".
std::string system_directory_path(std::string_view directory);

}  // namespace systems
