// The small windows the file commands talk through: a framed line under a title, in which a
// name or a comment is typed or a question answered.
#pragma once

#include <string>
#include <string_view>

#include "ui/toolkit.h"

namespace ui {

struct window_box {
  int x1, y1, x2, y2;
};

// Closes, when it goes, every window opened above the depth it found: a dialog that returns
// early, or a program end thrown through it, leaves the window stack as it found it.
class window_scope {
 public:
  explicit window_scope(Toolkit& tk) : tk_(tk), depth_(tk.window_depth) {}
  window_scope(const window_scope&) = delete;
  window_scope& operator=(const window_scope&) = delete;
  ~window_scope();

 private:
  Toolkit& tk_;
  const int depth_;
};

// A framed window (frame attribute 7) with its title at offset 3 in attribute 15.
void open_titled_window(Toolkit& tk, const window_box& box, std::string_view title);
// The top window's inside blanked and its frame drawn again under a new title.
void retitle_window(Toolkit& tk, std::string_view title);

// Edits text at column 2 of the current window's first row, within width characters (a
// longer text is cut first). False after Escape, the text then as it was.
bool edit_window_text(Toolkit& tk, std::string& text, int width);

// Reads keys until "S" or "N" in either case; other keys, extended ones included, are
// ignored. True for "S".
bool answered_yes(Toolkit& tk);

// A small framed window at box: frame in colour-table entry 7, inside attribute 7.
void open_small_window(Toolkit& tk, const window_box& box);

// A small window at box asking the prompt until a whole number from low to high is typed;
// that number, or 0 after Escape.
int ask_count(Toolkit& tk, const window_box& box, std::string_view prompt, int low, int high);

}  // namespace ui
