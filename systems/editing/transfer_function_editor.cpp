/*
 * Runs one screen on which two lists and the constant K are edited, driven by a key loop in
 * editor_screen::run. A key moves the cursor, changes the active area or edits an entry, and the
 * affected areas are then painted again. Each list_view holds its own cursor and scroll position,
 * and draw_list corrects both before painting, so the handlers need not do it after a removal.
 * Edits go straight into the caller's lists and K; Escape only makes the result false and undoes
 * nothing.
 */
#include "systems/editing/transfer_function_editor.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/bios_keys.h"
#include "ui/forms.h"
#include "ui/input_chars.h"
#include "ui/numbers.h"
#include "ui/screen_text.h"
#include "ui/windows.h"

namespace systems {
namespace {

namespace scan = platform::scan;

// One unframed window over the work area holds the three frames, so that every area can be
// written without reordering windows. Window rows are screen rows - 3; columns are screen
// columns.
constexpr int area_top = 4, area_bottom = 23;
constexpr int list_frame_top = 4, list_frame_bottom = 20;
// Frame rows 4 and 20 leave screen rows 5 to 19 inside, which makes 15; the three constants must
// change together.
constexpr int visible_rows = 15;
// Screen row 5 is the first one inside the frame, and 4 + 1 - 3 gives window row 2.
constexpr int first_list_row = list_frame_top + 1 - (area_top - 1);
struct list_frame {
  int left, right;
};
constexpr std::array<list_frame, 2> list_frames{{{1, 39}, {41, 80}}};
// The left frame has columns 2 to 38 inside, exactly 37. The right one has 38, so its last inner
// column stays unused.
constexpr int list_text_width = 37;
constexpr int gain_left = 21, gain_right = 60, gain_frame_top = 21, gain_frame_bottom = 23;
constexpr int gain_row = gain_frame_top + 1 - (area_top - 1);
constexpr int gain_label_column = gain_left + 2;
constexpr int gain_value_column = gain_label_column + 4;  // after "K = "
constexpr int gain_width = 17;
constexpr int title_offset = 3;

constexpr std::uint8_t enter_key = 13, escape_key = 27, space_key = 32;

bool begins_number(std::uint8_t ch) { return ui::begins_value(ui::real_exponent, ch); }

enum class area { left, right, gain };

// cursor is an index into the list and may equal size(), which stands for the empty row that
// appends an entry; top is the index shown on the first visible row.
struct list_view {
  editor_list& list;
  int column;  // window column of the rows' text
  std::size_t cursor = 0, top = 0;

  // With 3 entries the limit is 3 while another one fits and 2 when the list is full. The test for
  // 0 keeps n - 1 from wrapping around.
  std::size_t last_reachable() const {
    const std::size_t n = list.size();
    if (list.can_add()) return n;
    return n == 0 ? 0 : n - 1;
  }
  // Scrolls by the least amount that shows the cursor: with top 0 and cursor 20, top becomes 20 -
  // 15 + 1 = 6 and rows 6 to 20 are visible.
  void clamp() {
    cursor = std::min(cursor, last_reachable());
    if (cursor < top) top = cursor;
    if (cursor >= top + visible_rows) top = cursor - visible_rows + 1;
  }
  // Pre: index is not below top, since the difference is unsigned; edit_entry calls clamp first
  // for this reason.
  int row_of(std::size_t index) const { return first_list_row + static_cast<int>(index - top); }
};

// Holds references to the titles, the lists and K, all of which must outlive it.
class editor_screen {
 public:
  editor_screen(ui::Toolkit& tk, const editor_titles& titles, editor_list& left, editor_list& right,
                long double& K)
      : tk_(tk), titles_(titles), views_{{{left, list_frames[0].left + 1}, {right, list_frames[1].left + 1}}}, K_(K) {}

  bool run() {
    open();
    for (;;) {
      const std::uint8_t key = ui::read_key(tk_);
      // The flag is tested before the value, because an extended key returns a scan code that must
      // not be compared with the codes of Enter, Space or Escape.
      if (tk_.extended_key) {
        extended_key(key);
      } else if (key == space_key) {
        return close(true);
      } else if (key == escape_key) {
        return close(false);
      } else if (key == enter_key) {
        edit_current(std::nullopt);
      } else if (begins_number(key)) {
        edit_current(ui::editor_key{key, false});
      }
    }
  }

 private:
  std::uint8_t normal() const { return tk_.colours[3]; }
  std::uint8_t highlight() const { return tk_.colours[2]; }
  std::uint8_t title_attr() const { return tk_.colours[5]; }

  void open() {
    ui::open_window(tk_, 1, area_top, 80, area_bottom);
    ui::paint_window(tk_, normal());
    ui::hide_cursor(tk_);
    const std::array<const std::string*, 2> titles{&titles_.left, &titles_.right};
    for (std::size_t k = 0; k < list_frames.size(); ++k) {
      const list_frame& f = list_frames[k];
      ui::draw_box(tk_, f.left, list_frame_top, f.right, list_frame_bottom, normal());
      // Window row 1 is the top line of the frame, so the title has to be written after the box is
      // drawn.
      ui::write_at_attr(tk_, f.left + title_offset - 1, 1, *titles[k], title_attr());
    }
    ui::draw_box(tk_, gain_left, gain_frame_top, gain_right, gain_frame_bottom, normal());
    ui::write_at_attr(tk_, gain_left + title_offset - 1, gain_row - 1, " Factor constante ", title_attr());
    ui::write_at_attr(tk_, gain_left + title_offset - 1, gain_row + 1, " <SPACE> Para aceptar ", title_attr());
    ui::write_at(tk_, gain_label_column, gain_row, "K = ");
    draw_list(views_[0]);
    draw_list(views_[1]);
    draw_gain();
  }

  bool close(bool accepted) {
    ui::close_window(tk_);
    ui::restore_cursor(tk_);
    return accepted;
  }

  // Views are told apart by address. While K is the active area neither matches, and no list row
  // is highlighted.
  bool is_current(const list_view& view) const {
    return (current_ == area::left && &view == &views_[0]) || (current_ == area::right && &view == &views_[1]);
  }

  // Writes all 15 rows, padded to full width, so text left by removed or longer entries
  // disappears. The append row is highlighted too, although it has no text.
  void draw_list(list_view& view) {
    view.clamp();
    for (int r = 0; r < visible_rows; ++r) {
      const std::size_t index = view.top + static_cast<std::size_t>(r);
      const std::string text = index < view.list.size() ? view.list.row_text(index) : std::string();
      const int row = first_list_row + r;
      ui::write_at(tk_, view.column, row, ui::pad_text(text.substr(0, list_text_width), ' ', -list_text_width));
      const bool lit = is_current(view) && index == view.cursor;
      ui::paint_row(tk_, view.column, row, lit ? highlight() : normal(), list_text_width);
    }
  }

  void draw_gain() {
    ui::write_at(tk_, gain_value_column, gain_row, ui::pad_text(editor_number(K_, gain_width), ' ', -gain_width));
    ui::paint_row(tk_, gain_value_column, gain_row, current_ == area::gain ? highlight() : normal(), gain_width);
  }

  void redraw_all() {
    draw_list(views_[0]);
    draw_list(views_[1]);
    draw_gain();
  }

  list_view* current_view() {
    if (current_ == area::left) return &views_[0];
    if (current_ == area::right) return &views_[1];
    return nullptr;
  }

  // Left: left list -> K, right list or K -> left list. Right: left list or K -> right list,
  // right list -> K.
  void extended_key(std::uint8_t key) {
    if (key == scan::left) {
      current_ = current_ == area::left ? area::gain : area::left;
      // The highlight leaves one area and enters another, so both must be painted.
      redraw_all();
      return;
    }
    if (key == scan::right) {
      current_ = current_ == area::right ? area::gain : area::right;
      redraw_all();
      return;
    }
    list_view* view = current_view();
    if (view == nullptr) return;
    switch (key) {
      case scan::up:
        if (view->cursor > 0) --view->cursor;
        break;
      case scan::down:
        if (view->cursor < view->last_reachable()) ++view->cursor;
        break;
      case scan::home: view->cursor = 0; break;
      // End stops at the last entry, one row before the append row: with 3 entries End goes to
      // index 2, and Down can still reach 3.
      case scan::end: view->cursor = view->list.size() == 0 ? 0 : view->list.size() - 1; break;
      case scan::insert: insert_entry(*view); break;
      case scan::del:
        // On the append row there is no entry to remove. After the last entry of a list goes, the
        // clamp in draw_list brings the cursor back within reach.
        if (view->cursor < view->list.size() && view->list.can_remove()) view->list.remove_at(view->cursor);
        break;
      default: return;
    }
    draw_list(*view);
  }

  // Clamping and drawing come first so that an entry just inserted is on screen and its row is
  // known when the edit starts there.
  bool edit_entry(list_view& view, std::optional<ui::editor_key> first_key) {
    view.clamp();
    draw_list(view);
    return view.list.edit(tk_, view.cursor, view.column, view.row_of(view.cursor), first_key);
  }

  // Ins: a new entry at the cursor, taken away again when its edit is abandoned.
  void insert_entry(list_view& view) {
    if (!view.list.can_add()) {
      ui::beep(tk_);
      return;
    }
    view.list.insert_at(view.cursor);
    if (!edit_entry(view, std::nullopt)) view.list.remove_at(view.cursor);
  }

  // After a confirmed edit the cursor moves down, so entries can be typed one after another; after
  // Escape it stays. Appending with 3 entries inserts at index 3, and the cursor then goes to 4 if
  // yet another fits, otherwise it remains on 3.
  void edit_current(std::optional<ui::editor_key> first_key) {
    list_view* view = current_view();
    if (view == nullptr) {
      const std::optional<long double> typed =
          typed_real(tk_, gain_value_column, gain_row, gain_width, K_, first_key);
      if (typed) K_ = *typed;
      draw_gain();
      return;
    }
    const std::size_t index = view->cursor;
    if (index < view->list.size()) {
      if (edit_entry(*view, first_key) && view->cursor < view->last_reachable()) ++view->cursor;
    } else if (view->list.can_add()) {  // the row after the last entry appends one
      view->list.insert_at(index);
      if (!edit_entry(*view, first_key)) view->list.remove_at(index);
      else if (view->cursor < view->last_reachable()) ++view->cursor;
    }
    draw_list(*view);
  }

  ui::Toolkit& tk_;
  const editor_titles& titles_;
  std::array<list_view, 2> views_;
  long double& K_;
  area current_ = area::left;
};

}  // namespace

std::string editor_number(long double value, int width) { return ui::format_real(value, width, 1); }

std::optional<long double> typed_real(ui::Toolkit& tk, int column, int row, int width, long double value,
                                      std::optional<ui::editor_key> first_key) {
  const std::string shown = editor_number(value, width);
  std::string text = shown;
  tk.input_width = width;
  for (;;) {
    ui::edit_line(tk, column, row, text, ui::exponent_real_chars(), first_key);
    // The key that opened the editor counts once; a reopening after a failed evaluation keeps the
    // typed text and must not receive that key again.
    first_key.reset();
    if (tk.line_escaped) return std::nullopt;
    // The shown text is the value cut to width: confirming it must not cut the value.
    if (text == shown) return value;
    const ui::real_evaluation result = ui::evaluate(ui::fold_upper(text));
    if (!result.eval_error) return static_cast<long double>(result.value);
  }
}

bool run_transfer_function_editor(ui::Toolkit& tk, const editor_titles& titles, editor_list& left,
                                  editor_list& right, long double& K) {
  return editor_screen(tk, titles, left, right, K).run();
}

}  // namespace systems
