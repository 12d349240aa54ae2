// The small windows the sequence file commands talk through.
#pragma once

#include <string>
#include <string_view>

#include "ui/toolkit.h"

namespace signals {

struct window_box {
  int x1, y1, x2, y2;
};

// Closes, when it goes, every window opened above the depth it found.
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
void open_titled_window(ui::Toolkit& tk, const window_box& box, std::string_view title);

// Edits text at column 2 of the current window's first row, within width characters (a
// longer text is cut first). False after Escape, text then as it was.
bool edit_text(ui::Toolkit& tk, std::string& text, int width);

// Reads keys until "S" or "N" in either case; other keys, extended ones included, are
// ignored. True for "S".
bool answered_yes(ui::Toolkit& tk);

}  // namespace signals
