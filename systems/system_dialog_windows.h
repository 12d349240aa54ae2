// The small windows the system file dialogs talk through: one framed line under a title,
// in which a name or a comment is typed or a question answered.
#pragma once

#include <string>
#include <string_view>

#include "ui/toolkit.h"

namespace systems {

struct dialog_box {
  int x1, y1, x2, y2;
};

// The one-line window of the name entries and the save dialog (58 columns: room for a name
// of 54 characters from column 2).
inline constexpr dialog_box name_box{23, 12, 80, 14};
// The rescue save's, clear of the fault window.
inline constexpr dialog_box rescue_box{12, 12, 69, 14};

// Closes, when it goes, every window opened above the depth it found: a dialog that returns
// early, or a program end thrown through it, leaves the window stack as it found it.
class window_scope {
 public:
  explicit window_scope(ui::Toolkit& tk) : tk_(tk), depth_(tk.window_depth) {}
  window_scope(const window_scope&) = delete;
  window_scope& operator=(const window_scope&) = delete;
  ~window_scope();

 private:
  ui::Toolkit& tk_;
  const int depth_;
};

// A framed window (frame attribute 7) with its title at offset 3 in attribute 15.
void open_dialog_window(ui::Toolkit& tk, const dialog_box& box, std::string_view title);
// The top window's line blanked and its frame drawn again under a new title.
void retitle_dialog(ui::Toolkit& tk, std::string_view title);

// Edits text at column 2 of the window's line within width characters (a longer text is cut
// first). False after Escape, the text then as it was.
bool edit_dialog_text(ui::Toolkit& tk, std::string& text, int width);

// Reads keys until "S" or "N" in either case; other keys, extended ones included, are
// ignored. True for "S".
bool answered_yes(ui::Toolkit& tk);

}  // namespace systems
