// "Guardar secuencia" and the rescue save: a name and a comment typed in windows, the
// directory record replaced (after the renewal question when the name was listed), then the
// file. The new directory file takes the old one's place only after the sequence file has
// been written, so a failure at any step leaves the old directory file as it was.
#include <optional>
#include <utility>
#include <vector>

#include "common/cp437.h"
#include "platform/dos_path.h"
#include "platform/dos_safe_replace.h"
#include "signals/files/sequence_directory.h"
#include "signals/files/sequence_file.h"
#include "signals/files/sequence_file_command.h"
#include "signals/files/sequence_file_names.h"
#include "ui/dialog_windows.h"
#include "ui/messages.h"
#include "ui/screen_text.h"
#include "ui/windows.h"

namespace signals {
namespace {

using common::operator""_cp;

constexpr int name_width = 54;
constexpr int comment_width = static_cast<int>(typed_comment_capacity);

struct save_layout {
  ui::window_box proposed_comment;
  ui::window_box name;
  ui::window_box comment;
  ui::window_box question;
};

save_layout layout_of(save_form form) {
  if (form == save_form::rescue) return {{1, 12, 80, 14}, {12, 9, 69, 11}, {1, 13, 80, 15}, {12, 9, 69, 11}};
  return {{1, 12, 80, 14}, {1, 9, 80, 11}, {1, 12, 80, 14}, {23, 9, 80, 11}};
}

constexpr std::string_view comment_title = " Comentario ";

bool renewal_wanted(ui::Toolkit& tk, const ui::window_box& box) {
  tk.next_window_framed = true;
  ui::open_window(tk, box.x1, box.y1, box.x2, box.y2);
  ui::draw_single_frame(tk, 7);
  ui::write_at(tk, 1, 1, "   El fichero ya existe ... ¿quiere renovarlo? (S/N)"_cp);
  const bool yes = ui::answered_yes(tk);
  ui::close_window(tk);
  return yes;
}

// The directory file with the records of entry_name moved out; the one it held, if any.
struct directory_rewrite {
  platform::dos_replacement file;
  std::optional<directory_record> listed;
};

// Loads the directory file and starts its replacement with every other record. False after
// the failure has been shown.
bool begin_rewrite(ui::Toolkit& tk, const std::string& path, std::string_view entry_name,
                   directory_rewrite& rewrite) {
  const directory_contents contents = load_directory(path);
  const bool absent = directory_absent(contents);
  if (!absent && contents.code != platform::dos_ok) {
    ui::show_sequence_io_error(tk, contents.code);
    return false;
  }
  if (!absent && contents.records.size() >= directory_capacity) {
    ui::show_message(tk, ui::message::directory_full);
    return false;
  }
  std::vector<directory_record> kept;
  if (!absent) {
    directory_split split = split_out_entry(contents.records, entry_name);
    kept = std::move(split.kept);
    rewrite.listed = split.listed;
  }
  platform::dos_code code = rewrite.file.begin(path);
  if (code == platform::dos_ok) code = rewrite.file.write(directory_bytes(kept));
  if (code != platform::dos_ok) {
    ui::show_sequence_io_error(tk, code);
    return false;
  }
  return true;
}

bool append_record(ui::Toolkit& tk, directory_rewrite& rewrite, const directory_record& record) {
  const platform::dos_code code = rewrite.file.write(&record, sizeof record);
  if (code != platform::dos_ok) ui::show_sequence_io_error(tk, code);
  return code == platform::dos_ok;
}

void commit(ui::Toolkit& tk, directory_rewrite& rewrite) {
  const platform::dos_code code = rewrite.file.commit();
  if (code != platform::dos_ok) ui::show_sequence_io_error(tk, code);
}

}  // namespace

void save_sequence(sequence_context& ctx, save_form form) {
  ui::Toolkit& tk = ctx.tk;
  tipo_secuencia& work = ctx.seq.sequences[0];
  tipo_secuencia& slot = ctx.seq.sequences[ctx.seq.current_slot];
  if (!is_defined(work)) {
    ui::show_message(tk, ui::message::incorrect_data);
    return;
  }
  const save_layout layout = layout_of(form);
  const ui::window_scope windows(tk);

  std::string comment =
      form == save_form::rescue ? "Secuencia que da error en ejecución"_cp : work.comentario.str();
  if (comment.size() > typed_comment_capacity) comment.resize(typed_comment_capacity);
  ui::open_titled_window(tk, layout.proposed_comment, comment_title);
  ui::write_at(tk, 2, 1, comment);
  ui::open_titled_window(tk, layout.name, " Nombre del fichero ");
  std::string typed = slot.nombre_fichero.str();
  if (!ui::edit_window_text(tk, typed, name_width)) return;
  ui::open_titled_window(tk, layout.comment, comment_title);
  if (!ui::edit_window_text(tk, comment, comment_width)) return;
  slot.comentario.assign(comment);

  const auto full = complete_name(fold_base_name(without_extension(typed)) + std::string(sequence_extension));
  if (!full.ok()) {
    ui::show_sequence_io_error(tk, full.code);
    return;
  }
  const platform::dos_path_parts parts = platform::split_path(full.value);
  slot.nombre_fichero.assign(parts.directory + parts.name);
  work.nombre_fichero.assign(full.value);

  const std::string entry_name = directory_entry_name(parts.name);
  directory_rewrite rewrite;
  if (!begin_rewrite(tk, directory_file_in(parts.directory), entry_name, rewrite)) return;
  if (rewrite.listed && !renewal_wanted(tk, layout.question)) {
    if (append_record(tk, rewrite, *rewrite.listed)) commit(tk, rewrite);
    return;
  }
  const directory_record record =
      make_directory_record(entry_name, save_date_text(tk.machine.clock.today()), comment);
  if (!append_record(tk, rewrite, record)) return;
  work.comentario.assign(comment);
  if (write_sequence_file(tk, full.value, work) != platform::dos_ok) return;
  commit(tk, rewrite);
}

}  // namespace signals
