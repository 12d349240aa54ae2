// "Actualizar dir": the directory file of one directory written again from the sequence
// files found in it. Records the old file held for those files are kept as they were; the
// others get the file's time-stamp date and comment. The new file replaces the old one only
// when the whole directory has been gone through.
#include <span>

#include "common/cp437.h"
#include "common/pstring.h"
#include "platform/dos_directory.h"
#include "platform/dos_files.h"
#include "platform/dos_path.h"
#include "platform/dos_safe_replace.h"
#include "signals/files/sequence_directory.h"
#include "signals/files/sequence_file_command.h"
#include "signals/files/sequence_file_names.h"
#include "ui/dialog_windows.h"
#include "ui/messages.h"
#include "ui/screen_text.h"
#include "ui/windows.h"

namespace signals {
namespace {

using common::operator""_cp;

// Width handed to the editor for the typed path; the 54 below applies only to the mask displayed
// afterwards.
constexpr int mask_width = 75;
constexpr int shown_mask_width = 54;
constexpr int shown_name_width = 12;

// Linear search in which the first match wins if the old file lists a name twice. The pointer
// refers into the caller's records, so it is good only while they live.
const directory_record* record_of(std::span<const directory_record> records, std::string_view name) {
  for (const directory_record& record : records)
    if (names_same_file(record.name.view(), name)) return &record;
  return nullptr;
}

// The record of one file found by the search; an opening failure is shown on the way.
directory_record record_for(ui::Toolkit& tk, const std::string& directory,
                            const platform::dos_found_file& found,
                            std::span<const directory_record> old_records) {
  // The same entry name serves for the lookup in the old records and for a new record, so both are
  // in the form the directory file uses.
  const std::string entry_name = directory_entry_name(platform::split_path(found.name).name);
  const std::string date = stamp_date_text(found.time);
  // Built before the file is touched, because the open, size and read failures below all return
  // it.
  const directory_record unreadable = make_directory_record(entry_name, date, "Error en lectura de fichero");

  platform::dos_file file;
  const platform::dos_code opened = file.open(directory + found.name, platform::dos_open_mode::read);
  // Only a failed opening shows a window; a short file or a failed read is told by the record's
  // comment alone.
  if (opened != platform::dos_ok) {
    ui::show_sequence_io_error(tk, opened);
    return unreadable;
  }
  const auto size = file.size();
  // The 203-byte header and one 12-byte sample make 215 bytes, so a file with a sample passes the
  // limit of 208.
  if (!size.ok() || size.value < static_cast<std::int64_t>(shortest_listed_file)) return unreadable;
  // The comment is the header's first member, so reading these 79 bytes (length and 78 characters)
  // from the start is enough.
  common::pstring<78> stored;
  if (file.read(&stored, sizeof stored) != platform::dos_ok) return unreadable;

  // Looked up only after the read succeeded: a file that can no longer be read gets the error
  // record even if the old directory described it. A kept record keeps its old date text too.
  if (const directory_record* old = record_of(old_records, entry_name)) return *old;
  return make_directory_record(entry_name, date, unwrapped_comment(stored));
}

}  // namespace

void rebuild_sequence_directory(sequence_context& ctx, std::string& directory_mask) {
  ui::Toolkit& tk = ctx.tk;
  const ui::window_scope windows(tk);
  ui::open_titled_window(tk, {1, 11, 80, 13}, " Directorio a actualizar ");
  std::string typed = directory_mask;
  // The caller's mask is still untouched here, so leaving the editor without accepting keeps the
  // former text.
  if (!ui::edit_window_text(tk, typed, mask_width)) return;
  directory_mask = typed;
  ui::set_title(tk, 3, " Actualizando directorio ", 15);

  const auto completed = complete_name(ui::fold_upper(typed));
  if (!completed.ok()) {
    ui::show_sequence_io_error(tk, completed.code);
    return;
  }
  // Only the directory part is used. With an existing "/DATOS" the added "/" makes it the
  // directory searched; without it "DATOS" would be taken as a file name and "/" searched.
  const std::string directory = platform::split_path(as_directory_if_one(completed.value)).directory;
  const std::string mask = directory + "*" + std::string(sequence_extension);
  ui::write_at(tk, 2, 1, ui::pad_text(mask, ' ', -shown_mask_width));

  const std::string path = directory_file_in(directory);
  const directory_contents old = load_directory(path);
  // A missing directory file just means no records to keep. Other read errors stop here, since
  // going on would replace records that could not be read.
  if (old.code != platform::dos_ok && old.code != platform::dos_file_not_found) {
    ui::show_sequence_io_error(tk, old.code);
    return;
  }
  platform::dos_replacement rebuilt;
  if (const platform::dos_code code = rebuilt.begin(path); code != platform::dos_ok) {
    ui::show_sequence_io_error(tk, code);
    return;
  }

  platform::dos_directory_search search;
  platform::dos_code code = search.find_first(mask);
  for (; code == platform::dos_ok; code = search.find_next()) {
    ui::clear_window(tk, ' ', 7);
    ui::write_at(tk, 1, 1,
                 "   Tratando fichero " + ui::pad_text(search.found().name, ' ', -shown_name_width) + " ...");
    const directory_record record = record_for(tk, directory, search.found(), old.records);
    // The record is written as its raw 114 bytes, which works because the struct has no padding.
    if (const platform::dos_code written = rebuilt.write(&record, sizeof record);
        written != platform::dos_ok) {
      ui::show_sequence_io_error(tk, written);
      return;
    }
  }
  // Running out of files is the one normal end of the loop; after another code the list may be
  // incomplete, so it is not committed.
  if (code != platform::dos_no_more_files) {
    ui::show_sequence_io_error(tk, code);
    return;
  }
  if (const platform::dos_code committed = rebuilt.commit(); committed != platform::dos_ok)
    ui::show_sequence_io_error(tk, committed);
}

}  // namespace signals
