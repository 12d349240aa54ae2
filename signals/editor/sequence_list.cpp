/*
 * Works out where the cursor goes for each movement of the sample list, without drawing or storing
 * anything. Each move takes the record and the present cursor and returns the new cursor with the
 * kind of redraw it needs, which show_list_move carries out. The caller has to keep the returned
 * cursor, or the screen and the next move will disagree.
 */
#include "signals/editor/sequence_list.h"

#include <algorithm>

namespace signals {
namespace {

constexpr int rows_above_target = 8;  // go_to_index puts the sample on row 9 when it can

list_move unchanged(list_cursor at) { return {at, list_change::none}; }

std::int32_t narrow(std::int64_t n) { return static_cast<std::int32_t>(n); }

}  // namespace

list_cursor first_page(const tipo_secuencia& seq) { return {seq.inicial, 1}; }

// With no samples the result is inicial - 1, below the first index, so a test against both ends
// refuses every index.
std::int64_t last_defined_index(const tipo_secuencia& seq) {
  return static_cast<std::int64_t>(seq.inicial) + seq.nmuestras - 1;
}

// The whole cursor is compared: from a lower row of the first page the move still asks for a full
// redraw.
list_move move_home(const tipo_secuencia& seq, list_cursor at) {
  if (at == first_page(seq)) return unchanged(at);
  return {first_page(seq), list_change::page};
}

list_move move_end(const tipo_secuencia& seq, list_cursor at) {
  if (!is_defined(seq) || at.index() >= last_defined_index(seq)) return unchanged(at);
  // A sequence shorter than a page ends on row nmuestras, a longer one on row 16. From inicial 0,
  // 10 samples give top 0 and row 10; 40 samples give top 24 and row 16, which is index 39.
  if (seq.nmuestras < list_rows) return {{seq.inicial, static_cast<int>(seq.nmuestras)}, list_change::page};
  return {{narrow(last_defined_index(seq) - list_rows + 1), list_rows}, list_change::page};
}

list_move move_up(const tipo_secuencia& seq, list_cursor at) {
  if (!is_defined(seq) || at.index() <= seq.inicial) return unchanged(at);
  // The index is above inicial here, so top - 1 is still a defined sample.
  if (at.row == 1) return {{at.top - 1, 1}, list_change::scrolled_down};
  return {{at.top, at.row - 1}, list_change::cursor_moved};
}

list_move move_down(const tipo_secuencia& seq, list_cursor at) {
  if (!is_defined(seq) || at.index() >= last_defined_index(seq)) return unchanged(at);
  if (at.row == list_rows) return {{at.top + 1, list_rows}, list_change::scrolled_up};
  return {{at.top, at.row + 1}, list_change::cursor_moved};
}

list_move page_up(const tipo_secuencia& seq, list_cursor at) {
  if (!is_defined(seq) || at.top <= seq.inicial) return unchanged(at);
  // The row is kept and top stops at inicial: from top 10, row 3, with inicial 0, the cursor goes
  // from index 12 to index 2.
  return {{std::max(at.top - list_rows, seq.inicial), at.row}, list_change::page};
}

list_move page_down(const tipo_secuencia& seq, list_cursor at) {
  const std::int64_t end = last_defined_index(seq) + 1;
  if (!is_defined(seq) || end < static_cast<std::int64_t>(at.top) + list_rows) return unchanged(at);
  // top stops where the last sample falls on row 16, so the kept row always shows a defined
  // sample. With samples 0 to 39 the tops run 0, 16, 24; a further call at 24 returns the same
  // cursor and only redraws.
  const std::int64_t top = std::min(static_cast<std::int64_t>(at.top) + list_rows, end - list_rows);
  return {{narrow(top), at.row}, list_change::page};
}

// With inicial 0, index 100 gives top 92 and row 9, while index 3 gives top 0 and row 4. The page
// is not pulled back near the end, so rows below the last sample may be blank.
list_move go_to_index(const tipo_secuencia& seq, list_cursor at, std::int64_t n) {
  if (n < seq.inicial || n > last_defined_index(seq)) return unchanged(at);
  const std::int64_t top = std::max<std::int64_t>(n - rows_above_target, seq.inicial);
  return {{narrow(top), static_cast<int>(n - top + 1)}, list_change::page};
}

}  // namespace signals
