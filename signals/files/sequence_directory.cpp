/*
 * Converts the directory file between bytes and records, and decides when two stored names mean
 * the same file. Reading goes through load_directory, which limits the bytes taken in and hands
 * them to parse_directory. For a save, split_out_entry separates the record being replaced,
 * make_directory_record builds a new one and directory_bytes gives the bytes to write. Records are
 * copied byte for byte, so the layout of directory_record is the file format and must not change.
 */
#include "signals/files/sequence_directory.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "common/cp437.h"
#include "common/text_util.h"
#include "platform/dos_files.h"
#include "platform/dos_path.h"
#include "platform/dos_record_file.h"
#include "ui/numbers.h"
#include "ui/screen_text.h"

namespace signals {
namespace {

using common::operator""_cp;

constexpr std::size_t stored_base_length = 8;

// The name with the blanks that pad its base (and any trailing ones) taken out, upper case.
std::string unpadded_upper(std::string_view name) {
  std::string out;
  const std::size_t dot = name.find('.');
  std::string_view base = name.substr(0, dot);
  while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
  out = base;
  if (dot != std::string_view::npos) {
    std::string_view rest = name.substr(dot);
    while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
    out += rest;
  }
  return platform::dos_upper(out);
}

std::string day_month_year(int day, int month, int year) {
  return ui::int_text(day) + "-" + ui::int_text(month) + "-" + ui::int_text(year);
}

}  // namespace

std::vector<directory_record> parse_directory(std::span<const std::uint8_t> bytes) {
  // The division drops an incomplete record: 250 bytes give 2 records of 114 and the last 22 bytes
  // are ignored.
  std::vector<directory_record> records(bytes.size() / sizeof(directory_record));
  if (!records.empty()) std::memcpy(records.data(), bytes.data(), records.size() * sizeof(directory_record));
  return records;
}

std::string directory_bytes(std::span<const directory_record> records) {
  return std::string(reinterpret_cast<const char*>(records.data()), records.size_bytes());
}

std::string directory_entry_name(std::string_view base) {
  // The negative width makes pad_text add the blanks after the text. The base is cut first, so
  // "SECUENCIA1" gives "SECUENCI.SEC".
  return ui::pad_text(base.substr(0, std::min(base.size(), stored_base_length)), ' ',
                      -static_cast<int>(stored_base_length)) +
         std::string(sequence_extension);
}

std::optional<std::string> listed_file_name(const directory_record& record) {
  return platform::canonical_file_name(record.name.view());
}

bool names_same_file(std::string_view a, std::string_view b) {
  const auto canonical_a = platform::canonical_file_name(a);
  const auto canonical_b = platform::canonical_file_name(b);
  // If either name is not a DOS name, the two must be equal byte for byte, padding and case
  // included.
  if (canonical_a && canonical_b)
    return platform::dos_upper(*canonical_a) == platform::dos_upper(*canonical_b);
  return a == b;
}

bool name_matches(std::string_view pattern, std::string_view name) {
  // unpadded_upper refuses nothing, so a record whose name is no DOS name can still match and be
  // listed; listed_file_name stops it when it is chosen.
  return common::glob_matches(unpadded_upper(pattern), unpadded_upper(name));
}

std::string save_date_text(const platform::dos_date& date) {
  // The table starts on Sunday, so day_of_week 0 must be Domingo. The accented names are converted
  // to code page 437, like the other screen text.
  static const std::array<std::string, 7> weekdays{"Domingo", "Lunes",   "Martes",   "Miércoles"_cp,
                                                   "Jueves",  "Viernes", "Sábado"_cp};
  const std::string& weekday = weekdays[static_cast<std::size_t>(date.day_of_week % 7)];
  return weekday + " " + day_month_year(date.day, date.month, date.year);
}

std::string stamp_date_text(const platform::dos_file_time& time) {
  return day_month_year(time.day, time.month, time.year);
}

directory_record make_directory_record(std::string_view name, std::string_view date,
                                       std::string_view comment) {
  directory_record record;
  record.name.assign(name);
  record.date.assign(date);
  record.comment.assign(comment);
  return record;
}

directory_contents load_directory(std::string_view path) {
  directory_contents contents;
  constexpr std::size_t record_size = sizeof(directory_record);
  // At most 750 records of 114 bytes are read, 85500 bytes, while head.size still tells the size
  // of the whole file.
  const platform::file_head head = platform::read_file_head(path, directory_capacity * record_size);
  contents.code = head.code;
  if (contents.code != platform::dos_ok) return contents;
  contents.empty_file = head.bytes.size() < record_size;
  // Only a whole extra record counts: the flag is set from 751 * 114 = 85614 bytes, so a file of
  // 85600 is not overfull.
  contents.overfull = head.size >= static_cast<std::int64_t>((directory_capacity + 1) * record_size);
  contents.records = parse_directory(head.bytes);
  return contents;
}

bool directory_absent(const directory_contents& contents) {
  // Any other error code does not count as absent, so a directory that exists but could not be
  // read is not taken for a new one.
  return contents.code == platform::dos_file_not_found ||
         (contents.code == platform::dos_ok && contents.empty_file);
}

directory_split split_out_entry(std::span<const directory_record> records, std::string_view entry_name) {
  directory_split split;
  for (const directory_record& record : records) {
    if (!names_same_file(record.name.view(), entry_name))
      split.kept.push_back(record);
    else if (!split.listed)
      split.listed = record;
  }
  return split;
}

std::string directory_file_in(std::string_view directory) {
  return std::string(directory) + std::string(directory_file_name);
}

}  // namespace signals
