/*
 * Leads the user from a typed name and comment to a system file and a directory entry that agree.
 * A directory_rewrite carries the pending directory file through the steps: begin_rewrite fills it
 * with the entries that stay, append_entry adds one more at the end, and commit makes it the
 * directory. The system file is written between the last two. begin_rewrite and append_entry show
 * their own errors, so the dialog just returns when they fail.
 */
#include "systems/files/system_save.h"

#include <optional>
#include <string>
#include <vector>

#include "common/cp437.h"
#include "platform/dos_safe_replace.h"
#include "systems/files/system_dialog_windows.h"
#include "systems/files/system_directory.h"
#include "systems/files/system_file.h"
#include "systems/files/system_file_names.h"
#include "ui/messages.h"
#include "ui/screen_text.h"
#include "ui/windows.h"

namespace systems {
namespace {

using common::operator""_cp;

constexpr int name_width = 54;
constexpr int comment_width = 51;
constexpr platform::dos_code illegal_name_code = 200;  // "Carácter ilegal en nombre"

std::string proposed_comment(const tipo_ficha_filtro& record, save_form form) {
  // The rescue text outranks a stored comment, and the description line serves only when the
  // stored comment is empty.
  std::string comment = form == save_form::rescue      ? "Sistema que da error en ejecución"_cp
                        : record.comentario.size() > 0 ? record.comentario.str()
                                                       : description_line(record);
  // Code page 437 takes one byte per character, so the cut cannot split one.
  if (comment.size() > static_cast<std::size_t>(comment_width)) comment.resize(comment_width);
  return comment;
}

bool renewal_wanted(ui::Toolkit& tk) {
  ui::clear_window(tk, ' ', tk.text_attr);
  ui::write_at(tk, 1, 1, " El fichero ya existe ... ¿Quiere renovarlo? (S/N)  "_cp);
  return ui::answered_yes(tk);
}

// The directory file being replaced: every entry but those of the file saved, and the
// first of those, if any.
struct directory_rewrite {
  platform::dos_replacement file;
  // Empty for a new name; when set, it triggers the renewal question and is what a refusal puts
  // back.
  std::optional<system_directory_entry> listed;
};

// Loads the directory file and starts its replacement. False after the failure was shown.
bool begin_rewrite(ui::Toolkit& tk, const std::string& path, std::string_view entry_name,
                   directory_rewrite& rewrite) {
  const system_directory_contents contents = load_system_directory(path);
  // A missing directory file is let through, so that a first save can create one.
  if (contents.code != platform::dos_ok && contents.code != platform::dos_file_not_found) {
    ui::show_io_error(tk, contents.code);
    return false;
  }
  if (contents.entries.size() >= max_directory_entries) {
    ui::show_message(tk, ui::message::directory_full);
    return false;
  }
  system_directory_split split = split_out_entry(contents.entries, entry_name);
  rewrite.listed = split.listed;
  platform::dos_code code = rewrite.file.begin(path);
  // The kept entries go in first, so whatever append_entry adds comes last. A failed begin skips
  // the write, and its code is the one shown.
  if (code == platform::dos_ok) code = rewrite.file.write(system_directory_bytes(split.kept));
  if (code != platform::dos_ok) ui::show_io_error(tk, code);
  return code == platform::dos_ok;
}

bool append_entry(ui::Toolkit& tk, directory_rewrite& rewrite, const system_directory_entry& entry) {
  const platform::dos_code code = rewrite.file.write(&entry, sizeof entry);
  if (code != platform::dos_ok) ui::show_io_error(tk, code);
  return code == platform::dos_ok;
}

void commit(ui::Toolkit& tk, directory_rewrite& rewrite) {
  ui::show_io_error(tk, rewrite.file.commit());
}

}  // namespace

void save_system_dialog(system_context& ctx, save_form form) {
  ui::Toolkit& tk = ctx.tk;
  tipo_ficha_filtro& record = ctx.sys.current;
  record.ncerosi = form == save_form::rescue ? rescue_mark : 0;
  if (!record.ok) {
    ui::show_message(tk, ui::message::no_system_data);
    return;
  }

  const ui::window_scope windows(tk);
  ui::open_titled_window(tk, form == save_form::rescue ? rescue_box : name_box, " Nombre del fichero ");
  std::string typed = path_stem(record.nombre.view());
  // Escape at either entry returns before the disk is touched.
  if (!ui::edit_window_text(tk, typed, name_width)) return;
  ui::retitle_window(tk, " Comentario ");
  std::string comment = proposed_comment(record, form);
  if (!ui::edit_window_text(tk, comment, comment_width)) return;

  const typed_target target = resolve_save_name(typed);
  if (target.code != platform::dos_ok) {
    ui::show_io_error(tk, target.code);
    return;
  }
  const auto file_name = system_file_name(target.name);
  if (!file_name) {
    ui::show_io_error(tk, illegal_name_code);
    return;
  }
  const std::string entry_name = padded_entry_name(*file_name);

  directory_rewrite rewrite;
  if (!begin_rewrite(tk, system_directory_path(target.directory), entry_name, rewrite)) return;
  if (rewrite.listed && !renewal_wanted(tk)) {
    // begin_rewrite has left the old entry out, so a refusal has to put it back. With A, B, C
    // listed and the renewal of B refused, the committed order is A, C, B.
    if (append_entry(tk, rewrite, *rewrite.listed)) commit(tk, rewrite);
    return;
  }
  const system_directory_entry entry =
      make_directory_entry(entry_name, save_date_text(tk.machine.clock.today()), comment);
  if (!append_entry(tk, rewrite, entry)) return;
  const platform::dos_code code = write_system_file(target.directory + *file_name, record, comment);
  if (code != platform::dos_ok) {
    // Here file-not-found comes from writing the system file and is shown as an illegal name.
    ui::show_io_error(tk, code == platform::dos_file_not_found ? illegal_name_code : code);
    return;  // the replacement is abandoned: the old directory file stays
  }
  commit(tk, rewrite);
}

}  // namespace systems
