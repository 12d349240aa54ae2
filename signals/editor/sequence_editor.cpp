/*
 * Runs the full-window sample editor on the working record, sequences[0], until a slot key accepts
 * the result or Escape abandons it. Each turn of the loop peeks at the next key: one that can
 * start a number goes unread to the sample editor, and any other is read and dispatched as a
 * command. Commands change the samples or the cursor and then redraw. The slot itself is not
 * written here; accepting only passes the chosen key on through the menu state.
 */
#include "signals/editor/sequence_editor.h"

#include <string>
#include <vector>

#include "platform/bios_keys.h"
#include "signals/editor/sample_shift.h"
#include "signals/editor/sequence_editor_dialogs.h"
#include "signals/editor/sequence_list.h"
#include "signals/editor/sequence_list_view.h"
#include "ui/screen_text.h"
#include "ui/windows.h"

namespace signals {
namespace {

namespace scan = platform::scan;

constexpr std::uint8_t enter_key = 13, escape_key = 27;
constexpr std::uint8_t frame_attr = 15;
constexpr int first_slot_key = scan::f1;  // F1..F4 name slots 1..4

// Waits for a key and leaves it at the front of the type-ahead buffer, where the next read
// takes it first: the sample editor must see the digit that started it.
platform::key_word wait_for_key_left_waiting(ui::Toolkit& tk) {
  platform::Keyboard& keyboard = tk.machine.keyboard;
  const platform::key_word first = keyboard.bios_read();
  std::vector<platform::key_word> ahead;
  while (!keyboard.buffer_empty()) ahead.push_back(keyboard.bios_read());
  // The first key goes back before the ones drained behind it, which keeps the typing order: with
  // 1, 2, 3 typed, 1 is read, 2 and 3 are set aside, and the buffer is refilled as 1, 2, 3.
  keyboard.push(first);
  for (const platform::key_word word : ahead) keyboard.push(word);
  return first;
}

bool begins_sample_value(platform::key_word word) {
  const std::uint8_t ch = platform::key_char(word);
  return (ch >= '0' && ch <= '9') || ch == '(' || ch == '-' || ch == '.';
}

class editor_session {
 public:
  // cursor_ is computed from seq_, so it has to stay declared after seq_: members are initialised
  // in declaration order.
  explicit editor_session(sequence_context& ctx)
      : ctx_(ctx), tk_(ctx.tk), seq_(ctx.seq.sequences[0]), cursor_(first_page(seq_)) {}

  bool run() {
    open();
    for (;;) {
      const platform::key_word waiting = wait_for_key_left_waiting(tk_);
      if (begins_sample_value(waiting)) {
        edit_typed_sample();
        continue;
      }
      const std::uint8_t code = ui::read_key(tk_);
      if (tk_.extended_key) {
        // The range test relies on the codes of F1 to F4 being consecutive. It applies to extended
        // keys only, since a plain character may have the same code.
        if (code >= first_slot_key && code < first_slot_key + 4) return accept(code);
        extended_key(code);
      } else if (code == escape_key) {
        return abandon();
      } else {
        plain_key(code);
      }
    }
  }

 private:
  void open() {
    tk_.next_window_framed = true;
    ui::open_window(tk_, 22, 7, 80, 24);
    ui::draw_single_frame(tk_, frame_attr);
    ui::set_title(tk_, 3, " Secuencia " + std::to_string(ctx_.seq.current_slot) + " ", frame_attr);
    ui::set_footer(tk_, 3, " <INS>, <DEL>, <L> Longitud, <R> Rellenar, <M> Muestra ", frame_attr);
    draw_list_page(tk_, seq_, cursor_);
  }

  void apply(const list_move& move) {
    // The move is drawn while cursor_ still holds the old position; only then does the new one
    // replace it.
    show_list_move(tk_, seq_, cursor_, move);
    cursor_ = move.cursor;
  }

  void redraw() { draw_list_page(tk_, seq_, cursor_); }

  bool edit_under_cursor() {
    return edit_sample(tk_, seq_, cursor_.index(), list_sample_column, cursor_.row);
  }

  // The waiting key is the first character of the real part. When the sample cannot be
  // edited the key was never read: it is dropped so that it does not act twice.
  void edit_typed_sample() {
    if (edit_under_cursor()) {
      apply(move_down(seq_, cursor_));
    } else if (seq_.fuera) {
      ui::read_key(tk_);
    }
  }

  void extended_key(std::uint8_t code) {
    switch (code) {
      case scan::home: apply(move_home(seq_, cursor_)); break;
      case scan::end: apply(move_end(seq_, cursor_)); break;
      case scan::up: apply(move_up(seq_, cursor_)); break;
      case scan::down: apply(move_down(seq_, cursor_)); break;
      case scan::page_up: apply(page_up(seq_, cursor_)); break;
      case scan::page_down: apply(page_down(seq_, cursor_)); break;
      case scan::insert: insert_sample(); break;
      case scan::del: delete_sample(); break;
      default: break;
    }
  }

  void plain_key(std::uint8_t code) {
    switch (code) {
      case enter_key:
        if (edit_under_cursor()) apply(move_down(seq_, cursor_));
        break;
      case 'S': delete_sample(); break;
      case 'L': case 'l': redefine(); break;
      case 'R': case 'r': fill(); break;
      case 'M': case 'm': go_to_sample(); break;
      default: break;
    }
  }

  void insert_sample() {
    // The sample under the cursor keeps its value and also appears one place further on, so
    // leaving the edit with Escape keeps that duplicate.
    open_gap_at(seq_, cursor_.index());
    redraw();
    edit_under_cursor();
  }

  void delete_sample() {
    close_gap_at(seq_, cursor_.index());
    redraw();
  }

  void redefine() {
    if (!redefine_sequence(tk_, seq_)) return;
    // The old cursor may point at an index the new stretch does not have, so the list starts again
    // from its first page.
    cursor_ = first_page(seq_);
    redraw();
  }

  void fill() {
    if (fill_stretch(tk_, seq_)) redraw();
  }

  void go_to_sample() {
    const auto n = ask_sample_index(tk_, cursor_.index());
    if (!n) return;
    const list_move move = go_to_index(seq_, cursor_, *n);
    if (move.change == list_change::none) ui::beep(tk_);
    apply(move);
  }

  // The command stores the sequence in the slot of the key, as after a form accepted with it.
  bool accept(std::uint8_t code) {
    seq_.comentario.assign("Secuencia que ha sido editada (comentario provisional)");
    ui::close_window(tk_);
    tk_.menu.form_key_exit = true;
    tk_.menu.form_key_extended = true;
    tk_.menu.form_key = code;
    return true;
  }

  bool abandon() {
    ui::close_window(tk_);
    // The edits were made directly in the working record, so they are undone by copying the
    // untouched current slot over it.
    copy_sequence(ctx_.seq.sequences[ctx_.seq.current_slot], seq_);
    tk_.menu.form_key_exit = false;
    tk_.menu.form_key_extended = false;
    tk_.menu.form_key = 0;
    return false;
  }

  sequence_context& ctx_;
  ui::Toolkit& tk_;
  tipo_secuencia& seq_;
  list_cursor cursor_;
};

}  // namespace

// True means a slot key accepted the edit, false that it was abandoned. The session lives only for
// this call, and the generation parameters are not used.
bool edit_sequence(sequence_context& ctx, generation_parameters&) { return editor_session(ctx).run(); }

}  // namespace signals
