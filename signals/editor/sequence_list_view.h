// Drawing the editor's sample list in the current window: one row per index, the index
// right-aligned in 12 columns, a border, and the sample at column 16; rows past the last
// defined sample show only the border. The cursor row is painted in the highlight colour.
#pragma once

#include <cstdint>

#include "signals/dsp/sequence_record.h"
#include "signals/editor/sequence_list.h"
#include "ui/toolkit.h"

namespace signals {

inline constexpr int list_sample_column = 16;

// Row `row` of the page that starts at index top.
void draw_list_row(ui::Toolkit& tk, tipo_secuencia& seq, std::int32_t top, int row);
// Every row of the page, then the cursor.
void draw_list_page(ui::Toolkit& tk, tipo_secuencia& seq, list_cursor cursor);
// Shows or takes away the cursor highlight on a row.
void paint_list_cursor(ui::Toolkit& tk, int row, bool shown);
// Brings the screen from the cursor `from` to move.cursor as move.change asks.
void show_list_move(ui::Toolkit& tk, tipo_secuencia& seq, list_cursor from, const list_move& move);

}  // namespace signals
