// The board commands of the two "Archivo" menus. None talks to the board: each prepares its
// data, publishes it (block_publication.h) and runs APL.BAT with one argument
// (batch_launch.h), then returns to the menu. Failures are message windows.
#pragma once

#include "board/batch_launch.h"
#include "board/board_settings.h"
#include "signals/dsp/sequence_record.h"
#include "systems/design/system_record.h"
#include "ui/toolkit.h"

namespace board {

struct board_context {
  ui::Toolkit& tk;
  board_settings& board;
  signals::sequence_state& seq;    // the current sequence is sequences[current_slot]
  systems::system_state& sys;      // the current system
  const batch_setup& batch;
};

// Sequence mode, "Archivo" items 8 and 9.
void test_da(board_context& ctx);      // "Test D/A"
void convert_da(board_context& ctx);   // "Conversión D/A"
// System mode, "Archivo" items 7, 8 and 9.
void test_filter(board_context& ctx);     // "Test de filtrado"
void analog_filter(board_context& ctx);   // "Filtrado analógico"
void demonstrations(board_context& ctx);  // "Demostraciones"

// The dispatch of those items; other items do nothing.
void sequence_board_command(board_context& ctx, int item);
void system_board_command(board_context& ctx, int item);

}  // namespace board
