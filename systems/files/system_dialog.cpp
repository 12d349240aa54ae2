/*
 * Runs the dialogs that read, list, delete or pick a system file. All of them go through
 * run_file_dialog, which asks for a name or mask and either returns the path of a single file or
 * passes the mask on to run_listing for a choice from the directory file. Errors are shown where
 * they arise, so callers act only on the outcome. Reading goes into a copy of the current system,
 * which takes effect only when the read succeeds and is not refused.
 */
#include "systems/files/system_dialog.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "common/cp437.h"
#include "platform/dos_files.h"
#include "platform/dos_record_file.h"
#include "platform/dos_safe_replace.h"
#include "systems/files/system_dialog_windows.h"
#include "systems/files/system_directory.h"
#include "systems/files/system_directory_list.h"
#include "systems/files/system_file.h"
#include "systems/files/system_file_names.h"
#include "ui/messages.h"
#include "ui/windows.h"

namespace systems {
namespace {

using common::operator""_cp;

constexpr int name_width = 54;

// read and pick accept a plain file name without a listing; directory and remove go through the
// listing even when the typed name holds no wildcard.
enum class dialog_mode { read, directory, remove, pick };

// The default is failed, so `return {}` means that an error was met and has already been shown.
// cancelled is kept apart because pick_system_file reports it to its caller.
struct dialog_outcome {
  enum { cancelled, failed, finished, chosen } what = failed;
  std::string path;  // the file chosen
};

bool reads_a_file(dialog_mode mode) { return mode == dialog_mode::read || mode == dialog_mode::pick; }

// The directory file without the entries of the chosen file, then that file itself.
void delete_listed(ui::Toolkit& tk, const std::string& directory,
                   const std::vector<system_directory_entry>& entries, std::size_t chosen) {
  const system_directory_entry& entry = entries[chosen];
  // Every entry naming the same file is dropped, duplicates included. The directory file goes
  // first: if it cannot be rewritten, the system file is left alone.
  platform::dos_code code = platform::rewrite_kept_records(
      system_directory_path(directory), std::span(entries),
      [&entry](const system_directory_entry& other) { return !names_same_file(other.name.view(), entry.name.view()); });
  if (code != platform::dos_ok) {
    ui::show_io_error(tk, code);
    return;
  }
  // The name comes from the directory file, so it must pass this check before a path is built from
  // it.
  const auto file_name = listed_file_name(entry);
  if (!file_name) {  // a damaged entry names no file that could be erased
    ui::show_io_error(tk, platform::dos_file_not_found);
    return;
  }
  const std::string path = directory + *file_name;
  platform::dos_file file;
  // Opening and closing the file first means that one which cannot be opened is reported and not
  // erased. Its entry has left the directory file by then, so an entry whose file is missing can
  // still be removed.
  code = file.open(path);
  if (code == platform::dos_ok) code = file.close();
  if (code == platform::dos_ok) code = platform::erase_file(path);
  ui::show_io_error(tk, code);
}

// The entries of the directory file that match the mask, listed; the chosen one read,
// deleted or handed back.
dialog_outcome run_listing(ui::Toolkit& tk, dialog_mode mode, const typed_target& target) {
  system_directory_contents contents = load_system_directory(system_directory_path(target.directory));
  // A directory file without a whole entry loads with dos_ok; it is reported as a read error here
  // rather than shown as an empty list.
  if (contents.code == platform::dos_ok && contents.empty) contents.code = platform::dos_disk_read_error;
  if (contents.code != platform::dos_ok) {
    ui::show_io_error(tk, contents.code);
    return {};
  }
  // Only a notice: the listing goes on with the entries that were loaded.
  if (contents.overfull) ui::show_message(tk, ui::message::directory_full);
  // Positions in contents.entries, not copies, so the choice that comes back indexes the full
  // list, which delete_listed needs to rewrite the file.
  std::vector<std::size_t> matching;
  for (std::size_t i = 0; i < contents.entries.size(); ++i)
    if (entry_matches(target.name, contents.entries[i])) matching.push_back(i);
  // The list window requires at least one match, so this check has to come before it.
  if (matching.empty()) {
    ui::show_io_error(tk, platform::dos_file_not_found);
    return {};
  }

  const std::string mask = target.directory + target.name + std::string(system_extension);
  const auto chosen = show_directory_list(tk, mask, contents.entries, matching,
                                          mode == dialog_mode::directory ? list_use::browse : list_use::choose);
  // Escape is the normal end of browsing but a cancellation when an entry was to be chosen.
  if (!chosen) return {mode == dialog_mode::directory ? dialog_outcome::finished : dialog_outcome::cancelled, {}};
  if (mode == dialog_mode::remove) {
    delete_listed(tk, target.directory, contents.entries, *chosen);
    return {dialog_outcome::finished, {}};
  }
  const auto file_name = listed_file_name(contents.entries[*chosen]);
  if (!file_name) {
    ui::show_io_error(tk, platform::dos_file_not_found);
    return {};
  }
  return {dialog_outcome::chosen, target.directory + padded_entry_name(*file_name)};
}

dialog_outcome run_file_dialog(system_context& ctx, dialog_mode mode, std::string_view title) {
  ui::Toolkit& tk = ctx.tk;
  std::string typed = ctx.directory_mask;
  {
    // The scope ends before the name is resolved, so the name window is gone when an error or the
    // listing appears.
    const ui::window_scope windows(tk);
    ui::open_titled_window(tk, name_box, title);
    if (!ui::edit_window_text(tk, typed, name_width)) return {dialog_outcome::cancelled, {}};
  }
  // Remembered even if the name then fails to resolve, so the next dialog offers it for
  // correction; Escape leaves the former mask.
  ctx.directory_mask = typed;

  const typed_target target = resolve_typed_name(typed);
  if (target.code != platform::dos_ok) {
    ui::show_io_error(tk, target.code);
    return {};
  }
  if (reads_a_file(mode) && !target.is_mask()) {
    const auto file_name = system_file_name(target.name);
    if (!file_name) {
      ui::show_io_error(tk, platform::dos_file_not_found);
      return {};
    }
    // The padded name, as the directory file lists it; the platform finds the plain one.
    return {dialog_outcome::chosen, target.directory + padded_entry_name(*file_name)};
  }
  return run_listing(tk, mode, target);
}

void read_into_current(system_context& ctx, const std::string& path) {
  // Read into a copy: a failed or refused read returns below with the current system unchanged.
  tipo_ficha_filtro loaded = ctx.sys.current;
  const file_read_result result = read_system_file(path, loaded);
  if (result.code != platform::dos_ok) {
    ui::show_io_error(ctx.tk, result.code);
    return;
  }
  if (result.outcome.refused) {
    show_read_warnings(ctx.tk, result.outcome);
    return;
  }
  // Must come before the assignment below, which overwrites the designed filter being saved.
  // Replacing one designed filter by another leaves saved_spec as it is.
  if (is_designed_filter(ctx.sys.current.datos) && !is_designed_filter(loaded.datos))
    ctx.sys.saved_spec = ctx.sys.current;
  ctx.sys.current = loaded;
  show_read_warnings(ctx.tk, result.outcome);
  // Comes after the assignment because the bar is built from the new system's tipo.
  ctx.rebuild_system_bar(ctx.sys.current.tipo, true);
}

}  // namespace

void read_system_dialog(system_context& ctx) {
  const dialog_outcome outcome = run_file_dialog(ctx, dialog_mode::read, " Nombre del fichero ");
  // Nothing is left to do for the other outcomes: a cancellation changes no system, and a failure
  // has had its message.
  if (outcome.what == dialog_outcome::chosen) read_into_current(ctx, outcome.path);
}

void list_system_directory(system_context& ctx) {
  run_file_dialog(ctx, dialog_mode::directory, " Máscara "_cp);
}

void delete_system_dialog(system_context& ctx) {
  run_file_dialog(ctx, dialog_mode::remove, " Nombre del fichero ");
}

system_pick pick_system_file(system_context& ctx, std::string_view title) {
  system_pick pick;
  // What the caller gets when no file is read: the current system with ok cleared. cancelled tells
  // an Escape from a failure, which leaves it false.
  pick.record = ctx.sys.current;
  pick.record.ok = 0;
  const dialog_outcome outcome = run_file_dialog(ctx, dialog_mode::pick, title);
  pick.cancelled = outcome.what == dialog_outcome::cancelled;
  if (outcome.what != dialog_outcome::chosen) return pick;

  tipo_ficha_filtro loaded = ctx.sys.current;
  const file_read_result result = read_system_file(outcome.path, loaded);
  if (result.code != platform::dos_ok) {
    ui::show_io_error(ctx.tk, result.code);
    return pick;
  }
  // A refused file leaves the prepared record with ok at 0; its warnings are shown all the same.
  if (!result.outcome.refused) pick.record = loaded;
  show_read_warnings(ctx.tk, result.outcome);
  return pick;
}

}  // namespace systems
