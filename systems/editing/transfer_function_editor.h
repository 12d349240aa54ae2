// The screen both editors of a transfer function share: two framed lists of 15 visible rows
// side by side (columns 1 to 39 and 41 to 80) and the " Factor constante " frame with K
// below them. Left and Right move between the three areas; in a list Up, Down, Home and End
// move (the view scrolls), Enter or a key that begins a number edits the entry under the
// cursor, the row after the last entry appends one, Ins inserts one at the cursor and Del
// removes the entry under it. Space accepts, Escape abandons. The lists are the caller's
// local copies: nothing reaches a record here.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "ui/line_editor.h"
#include "ui/toolkit.h"

namespace systems {

// One list of the editor, as the screen sees it.
class editor_list {
 public:
  virtual ~editor_list() = default;
  virtual std::size_t size() const = 0;
  // One more entry fits (the row after the last one, or Ins).
  virtual bool can_add() const = 0;
  // Del may remove an entry.
  virtual bool can_remove() const = 0;
  // The text of entry index (< size) within the list's inner width of 37 characters.
  virtual std::string row_text(std::size_t index) const = 0;
  // A new entry at index (<= size), to be edited at once.
  virtual void insert_at(std::size_t index) = 0;
  virtual void remove_at(std::size_t index) = 0;
  // Edits entry index in place on its row, whose text starts at window position (column,
  // row); first_key, when given, is the key that began the edit. False after Escape, the
  // entry then as it was.
  virtual bool edit(ui::Toolkit& tk, std::size_t index, int column, int row,
                    std::optional<ui::editor_key> first_key) = 0;
};

struct editor_titles {
  std::string left, right;  // code page 437, with a blank at each end
};

// Runs the screen until Space (true) or Escape (false). K is edited in place.
bool run_transfer_function_editor(ui::Toolkit& tk, const editor_titles& titles, editor_list& left,
                                  editor_list& right, long double& K);

// A real typed at window position (column, row) within width characters, starting from the
// exponent form of value, any expression of the evaluator allowed; the editor reopens while
// the text does not evaluate. The shown text confirmed unchanged gives value itself. Nothing
// after Escape.
std::optional<long double> typed_real(ui::Toolkit& tk, int column, int row, int width, long double value,
                                      std::optional<ui::editor_key> first_key);

// The text of a real in the editors' rows: exponent form in width characters.
std::string editor_number(long double value, int width);

}  // namespace systems
