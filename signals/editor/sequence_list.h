// Where the editor's sample list stands and how its keys move it: a page of 16 rows whose
// first row shows index top, and the cursor on one of them. Moves never leave the defined
// samples; on an undefined sequence (nmuestras <= 0) nothing moves.
#pragma once

#include <cstdint>

#include "signals/dsp/sequence_record.h"

namespace signals {

inline constexpr int list_rows = 16;

struct list_cursor {
  std::int32_t top = 0;  // index shown on the first row
  int row = 1;           // 1..list_rows
  std::int32_t index() const { return top + row - 1; }
  friend bool operator==(const list_cursor&, const list_cursor&) = default;
};

// What a move asks of the screen.
enum class list_change {
  none,           // nothing moved
  cursor_moved,   // same page, the cursor on another row
  scrolled_up,    // top + 1: the rows move up, a new bottom row
  scrolled_down,  // top - 1: the rows move down, a new top row
  page,           // redraw every row
};

struct list_move {
  list_cursor cursor;
  list_change change = list_change::none;
};

// The cursor on the first row of the first page.
list_cursor first_page(const tipo_secuencia& seq);
// Index of the last defined sample, in 64 bits so that no header can overflow it.
std::int64_t last_defined_index(const tipo_secuencia& seq);

list_move move_home(const tipo_secuencia& seq, list_cursor at);
list_move move_end(const tipo_secuencia& seq, list_cursor at);
list_move move_up(const tipo_secuencia& seq, list_cursor at);
list_move move_down(const tipo_secuencia& seq, list_cursor at);
list_move page_up(const tipo_secuencia& seq, list_cursor at);
list_move page_down(const tipo_secuencia& seq, list_cursor at);
// The cursor on index n, at most 8 rows below the top; none when n is not defined.
list_move go_to_index(const tipo_secuencia& seq, list_cursor at, std::int64_t n);

}  // namespace signals
