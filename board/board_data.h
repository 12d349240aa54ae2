// The data the board commands hand to the board: the sample block of the D/A test and of the
// D/A conversion, and the filter records of the filter test and of analog filtering.
#pragma once

#include <cstdint>

#include "board/board_settings.h"
#include "signals/dsp/sequence_record.h"
#include "systems/design/system_record.h"

namespace board {

// The D/A test: samples 2047, 0, -2047, 0.
void fill_test_block(board_block& block, std::int16_t a, std::int16_t b);

// The real parts of the defined samples of seq, scaled so that the largest magnitude M
// becomes 2047 and rounded half away from zero. Only the first block_samples samples fit:
// a longer sequence sends those. All-zero real parts (M = 0) send zeros.
// Pre: seq.nmuestras > 0 and its store is allocated.
void fill_conversion_block(board_block& block, const signals::tipo_secuencia& seq, std::int16_t a,
                           std::int16_t b);

// The pass-through filter of the filter test: K = 1, num[0] = den[0] = 1, orders 0, with a
// and b in bytes 0 and 1.
systems::tipo_ficha_filtro pass_through_filter(std::int16_t a, std::int16_t b);

// Byte 0 := a and byte 1 := b (their low bytes): where a filter record carries them to the
// board, over the comment's length byte and first character.
void stamp_parameters(systems::tipo_ficha_filtro& record, std::int16_t a, std::int16_t b);

}  // namespace board
