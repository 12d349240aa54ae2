// The directory file "secuens.dir": the records of the sequence files of one directory, in
// the order they were written, with their dates and comments. Names read from it are
// outside input: they are checked before any path is built from them.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/dos_error.h"
#include "platform/dos_file_time.h"
#include "signals/files/sequence_file_image.h"

namespace signals {

inline constexpr std::string_view directory_file_name = "secuens.dir";
inline constexpr std::string_view sequence_extension = ".SEC";
// The records browsed and the most a save may add to.
inline constexpr std::size_t directory_capacity = 750;

// Every whole 114-byte record of the file's bytes; a cut-off last record is not one.
std::vector<directory_record> parse_directory(std::span<const std::uint8_t> bytes);
std::string directory_bytes(std::span<const directory_record> records);

// A directory record's name for a base name: cut to 8 and padded with blanks to 8, then
// ".SEC" ("EJEMPLO .SEC").
std::string directory_entry_name(std::string_view base);

// The file a record names, as a DOS name without blanks ("EJEMPLO.SEC"); nothing when the
// stored name is no DOS name (a damaged record, or one that would reach another directory).
std::optional<std::string> listed_file_name(const directory_record& record);

// Whether two names (padded or not) name the same file, whatever their case. Names that are
// no DOS names are compared as written.
bool names_same_file(std::string_view a, std::string_view b);

// A browse mask's name part against a record's name, both taken as canonical names (the
// padding blanks dropped) and without case: every "*" stands for any run of characters,
// every other character for itself.
bool name_matches(std::string_view pattern, std::string_view name);

// "Lunes 3-7-2024": the weekday, a blank, day-month-year without leading zeros.
std::string save_date_text(const platform::dos_date& date);
// "3-7-2024", for records rebuilt from the time stamps.
std::string stamp_date_text(const platform::dos_file_time& time);

directory_record make_directory_record(std::string_view name, std::string_view date,
                                       std::string_view comment);

struct directory_contents {
  platform::dos_code code = platform::dos_ok;  // dos_file_not_found when there is no file
  std::vector<directory_record> records;       // the file's records, directory_capacity at most
  bool empty_file = false;                     // no whole record in it
  bool overfull = false;                       // more records than directory_capacity
};
// Reads the directory file at path: no more than directory_capacity records, whatever its size.
directory_contents load_directory(std::string_view path);
// No file, or one without a whole record: a save creates it afresh.
bool directory_absent(const directory_contents& contents);

// What a save keeps of a directory's records: every record that names another file, and the
// first one that named entry_name (the save's renewal question is about it).
struct directory_split {
  std::vector<directory_record> kept;
  std::optional<directory_record> listed;
};
directory_split split_out_entry(std::span<const directory_record> records, std::string_view entry_name);

// The directory file of a directory given with its trailing "/" (empty: the current one).
std::string directory_file_in(std::string_view directory);

}  // namespace signals
