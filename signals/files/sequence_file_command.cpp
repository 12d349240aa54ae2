/*
 * Sends each "Archivo" item to its command and then applies the ending they share. The commands
 * work on sequences[0], the working record, and report failures themselves, so the ending runs
 * whether they succeeded or not. The rescue save skips that ending and resets the file name on its
 * own, without a redraw.
 */
#include "signals/files/sequence_file_command.h"

#include "signals/files/sequence_file_image.h"
#include "ui/dialog_windows.h"
#include "ui/messages.h"

namespace signals {
namespace {

// The values are the menu's item numbers, so the order here must follow the menu.
enum file_item { read_item = 1, list_item, delete_item, save_item, comment_item, rebuild_item, print_item };

}  // namespace

void edit_sequence_comment(sequence_context& ctx) {
  ui::Toolkit& tk = ctx.tk;
  tipo_secuencia& work = ctx.seq.sequences[0];
  // Checked before a window is opened, so an undefined record only brings up the message.
  if (!is_defined(work)) {
    ui::show_message(tk, ui::message::incorrect_data);
    return;
  }
  const ui::window_scope windows(tk);
  ui::open_titled_window(tk, {1, 10, 80, 12}, " Comentario ");
  std::string comment = work.comentario.str();
  // Typing stops at 76 characters, so that with the two markers the comment fills the 78 of the
  // file exactly.
  if (!ui::edit_window_text(tk, comment, static_cast<int>(typed_comment_capacity))) return;
  work.comentario.assign(comment);
  // The current slot gets the same text, which keeps it in step with the working record; the print
  // heading takes its comment from the slot.
  ctx.seq.sequences[ctx.seq.current_slot].comentario.assign(comment);
}

void sequence_file_command(sequence_context& ctx, std::string& directory_mask, print_form_memory& print,
                           int item) {
  switch (item) {
    case read_item: browse_sequences(ctx, directory_mask, browse_mode::read); break;
    case list_item: browse_sequences(ctx, directory_mask, browse_mode::list); break;
    case delete_item: browse_sequences(ctx, directory_mask, browse_mode::remove); break;
    case save_item: save_sequence(ctx, save_form::normal); break;
    case comment_item: edit_sequence_comment(ctx); break;
    case rebuild_item: rebuild_sequence_directory(ctx, directory_mask); break;
    case print_item: print_sequence(ctx, print); break;
    case rescue_save_item: rescue_save_sequence(ctx); return;
    default: return;
  }
  ctx.seq.sequences[0].nombre_fichero = no_file_name;
  if (ctx.redraw_mode_screen) ctx.redraw_mode_screen();
}

void rescue_save_sequence(sequence_context& ctx) {
  save_sequence(ctx, save_form::rescue);
  ctx.seq.sequences[0].nombre_fichero = no_file_name;
}

}  // namespace signals
