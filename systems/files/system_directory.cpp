/*
 * Converts the directory file between raw bytes and entries, builds entries and their date texts,
 * and sorts out the entry a save replaces. The entry struct is itself the file format: bytes are
 * copied into and out of it unchanged, so its layout must not change. Loading reads a bounded head
 * of the file and reports apart whether it was empty or held too much.
 */
#include "systems/files/system_directory.h"

#include <array>
#include <cstring>
#include <type_traits>

#include "common/cp437.h"
#include "platform/dos_files.h"
#include "platform/dos_record_file.h"
#include "systems/files/system_file_names.h"

namespace systems {
namespace {

using common::operator""_cp;

// Entries are filled by memcpy and written as raw bytes, which is defined only for trivially
// copyable types.
static_assert(std::is_trivially_copyable_v<system_directory_entry>);

constexpr std::size_t entry_size = sizeof(system_directory_entry);

std::string day_month_year(int day, int month, int year) {
  return std::to_string(day) + "-" + std::to_string(month) + "-" + std::to_string(year);
}

}  // namespace

std::vector<system_directory_entry> parse_system_directory(std::span<const std::uint8_t> bytes) {
  // The division drops a cut-off tail: with 86-byte entries, 200 bytes give 2 entries and the last
  // 28 bytes are ignored.
  std::vector<system_directory_entry> entries(bytes.size() / entry_size);
  // With no entries data() may be null, which memcpy must not be given even for zero bytes.
  if (!entries.empty()) std::memcpy(static_cast<void*>(entries.data()), bytes.data(), entries.size() * entry_size);
  return entries;
}

std::string system_directory_bytes(std::span<const system_directory_entry> entries) {
  return std::string(reinterpret_cast<const char*>(entries.data()), entries.size() * entry_size);
}

system_directory_entry make_directory_entry(std::string_view name, std::string_view date,
                                            std::string_view comment) {
  system_directory_entry entry;
  entry.name.assign(name);
  entry.date.assign(date);
  entry.comment.assign(comment);
  return entry;
}

std::string save_date_text(const platform::dos_date& date) {
  static const std::array<std::string, 7> weekdays = {
      "Domingo", "Lunes", "Martes", "Miércoles"_cp, "Jueves", "Viernes", "Sábado"_cp};
  // Day 0 is Sunday. Adding 7 keeps the index within the table for any input: 3 gives 3, and -1
  // gives 6.
  const std::string& weekday = weekdays[static_cast<std::size_t>(date.day_of_week % 7 + 7) % 7];
  return weekday + " " + day_month_year(date.day, date.month, date.year);
}

std::string stamp_date_text(const platform::dos_file_time& time) {
  return day_month_year(time.day, time.month, time.year);
}

system_directory_contents load_system_directory(std::string_view path) {
  system_directory_contents contents;
  const platform::file_head head = platform::read_file_head(path, max_directory_entries * entry_size);
  contents.code = head.code;
  // On a failure empty and overfull stay false, so callers must look at code first.
  if (contents.code != platform::dos_ok) return contents;
  contents.entries = parse_system_directory(head.bytes);
  contents.empty = contents.entries.empty();
  // Counts only a further whole entry: at 750 entries of 86 bytes the limit is 64500 bytes, and
  // the flag needs 64586. A shorter tail is ignored, as in parsing.
  contents.overfull = head.size >= static_cast<std::int64_t>((max_directory_entries + 1) * entry_size);
  return contents;
}

system_directory_split split_out_entry(std::span<const system_directory_entry> entries,
                                       std::string_view entry_name) {
  system_directory_split split;
  for (const system_directory_entry& entry : entries) {
    if (!names_same_file(entry.name.view(), entry_name)) split.kept.push_back(entry);
    else if (!split.listed) split.listed = entry;
  }
  return split;
}

std::string system_directory_path(std::string_view directory) {
  // Plain joining, so the directory must already end with its slash.
  return std::string(directory) + std::string(system_directory_file);
}

}  // namespace systems
