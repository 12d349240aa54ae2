/*
 * Edits a string in place on one line of the window. A session draws the text, then passes each
 * key to handle, which changes the text and cursor position and redraws, until Enter or Escape
 * ends it. The caller's string is changed directly as keys arrive, so Escape has to put back a
 * copy taken at the start. Until another key has been used, the first accepted character replaces
 * the whole text.
 */
#include "ui/line_editor.h"

#include <algorithm>

#include "platform/bios_keys.h"
#include "ui/forms.h"
#include "ui/screen_text.h"
#include "ui/windows.h"

namespace ui {
namespace {

constexpr std::uint8_t enter_key = 13, escape_key = 27, backspace_key = 8, tab_key = 9;
constexpr std::uint8_t overwrite_start = 6, overwrite_end = 7;
constexpr std::uint8_t insert_start = 3, insert_end = 8;

// One edit of one line. Invariant: pos_ <= text_.size().
class line_session {
 public:
  line_session(Toolkit& tk, int column, int row, std::string& text, std::string_view allowed)
      : tk_(tk), column_(column), row_(row), text_(text), allowed_(allowed), start_(text) {}

  void run(std::optional<editor_key> first_key) {
    // The caller's cursor shape is saved here because Insert changes it during the edit; both ways
    // of ending reach the restoring code below.
    const std::uint8_t shape_start = tk_.machine.screen.cursor_start;
    const std::uint8_t shape_end = tk_.machine.screen.cursor_end;
    tk_.line_escaped = false;
    set_cursor_shape(tk_, overwrite_start, overwrite_end);
    show();
    // If the first key is Enter or Escape, the keyboard is not read at all.
    bool editing = first_key ? handle(*first_key) : true;
    while (editing) {
      const std::uint8_t code = read_key(tk_);
      editing = handle({code, tk_.extended_key});
    }
    go_to(tk_, column_, row_);
    set_cursor_shape(tk_, shape_start, shape_end);
  }

 private:
  // Returns false when the key ends the edit.
  bool handle(editor_key key) {
    if (key.extended) {
      // Any extended key means the old text is being kept. On "12", typing 5 at once gives "5",
      // but Home and then 5 gives "52".
      fresh_ = false;
      extended(key.code);
    } else if (key.code == enter_key) {
      return false;
    } else if (key.code == escape_key) {
      fresh_ = false;
      text_ = start_;
      pos_ = 0;
      tk_.line_escaped = true;
      show();
      return false;
    } else if (key.code == backspace_key) {
      fresh_ = false;
      if (pos_ > 0) text_.erase(--pos_, 1);
    } else if (key.code == tab_key) {
      fresh_ = false;
      // Tab clears the line, and on an empty line brings the starting text back.
      text_ = text_.empty() ? start_ : std::string();
      pos_ = 0;
    } else if (allowed_.find(static_cast<char>(key.code)) != std::string_view::npos) {
      type(static_cast<char>(key.code));
    }
    show();
    return true;
  }

  void extended(std::uint8_t scan) {
    namespace scan_code = platform::scan;
    switch (scan) {
      case scan_code::left: if (pos_ > 0) --pos_; break;
      case scan_code::right: if (pos_ < text_.size()) ++pos_; break;
      case scan_code::home: pos_ = 0; break;
      case scan_code::end: pos_ = text_.size(); break;
      case scan_code::del: if (pos_ < text_.size()) text_.erase(pos_, 1); break;
      case scan_code::insert:
        insert_ = !insert_;
        if (insert_) set_cursor_shape(tk_, insert_start, insert_end);
        else set_cursor_shape(tk_, overwrite_start, overwrite_end);
        break;
      default: break;
    }
  }

  void type(char ch) {
    if (fresh_) {
      text_.clear();
      pos_ = 0;
      fresh_ = false;
    }
    // Overwriting does not lengthen the text, so it needs no room. With a width of 3 and "123",
    // typing 9 at position 1 gives "193"; in insert mode, or at the end, the key is ignored.
    const bool room = static_cast<int>(text_.size()) < tk_.input_width;
    if (!insert_ && pos_ < text_.size()) {
      text_[pos_++] = ch;
    } else if (room) {
      text_.insert(pos_++, 1, ch);
    }
  }

  // Blanks what was shown (at least input_width cells), writes the text and places the
  // cursor; nothing is drawn past the window's right edge.
  void show() {
    const window_rect area = text_area(tk_);
    // Columns count from 1: in an area 20 wide, column 18 leaves 20 - 18 + 1 = 3 cells. The floor
    // of 0 keeps the size casts below from wrapping.
    const int room = std::max(0, area.x2 - area.x1 + 1 - column_ + 1);
    // shown_ never shrinks, so a starting text longer than input_width is fully blanked once it
    // gets shorter.
    shown_ = std::max({shown_, tk_.input_width, static_cast<int>(text_.size())});
    const int cells = std::min(shown_, room);
    std::string line = text_.substr(0, static_cast<std::size_t>(cells));
    line.resize(static_cast<std::size_t>(cells), ' ');
    write_at(tk_, column_, row_, line);
    go_to(tk_, column_ + static_cast<int>(pos_), row_);
  }

  Toolkit& tk_;
  const int column_, row_;
  std::string& text_;
  const std::string_view allowed_;
  const std::string start_;
  std::size_t pos_ = 0;
  bool insert_ = false;
  bool fresh_ = true;
  int shown_ = 0;
};

}  // namespace

void edit_line(Toolkit& tk, int column, int row, std::string& text, std::string_view allowed,
               std::optional<editor_key> first_key) {
  line_session(tk, column, row, text, allowed).run(first_key);
}

void edit_line(Toolkit& tk, int column, int row, std::string& text, std::string_view allowed) {
  edit_line(tk, column, row, text, allowed, std::nullopt);
}

}  // namespace ui
