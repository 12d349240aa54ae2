// The board's state for the whole run: the clock parameters `board_a` and `board_b` shown as
// the fields "a" and "b", which board program the last run left loaded (`board_state`), and
// the sample block of the D/A commands (`board_block`), the image the board side reads.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "systems/design/le_integer.h"

namespace board {

using le_uint16 = systems::le_integer<std::uint16_t>;
using systems::le_int16;

inline constexpr std::int16_t undefined_parameter = -1;
inline constexpr std::size_t block_samples = 1024;

// Codes of `board_state`.
inline constexpr std::uint8_t no_program = 0;
inline constexpr std::uint8_t sample_player = 1;
inline constexpr std::uint8_t filter_program = 2;
inline constexpr std::uint8_t first_demonstration = 3;  // demonstration k is k + 2

// Sample block, little-endian 16-bit words: count = samples + 2, then a, b and the samples.
struct board_block {
  le_uint16 count;
  le_int16 a;
  le_int16 b;
  std::array<le_int16, block_samples> samples;
};
static_assert(sizeof(board_block) == 6 + 2 * block_samples && alignof(board_block) == 1);
static_assert(offsetof(board_block, count) == 0);
static_assert(offsetof(board_block, a) == 2);
static_assert(offsetof(board_block, b) == 4);
static_assert(offsetof(board_block, samples) == 6);

struct board_settings {
  std::int16_t board_a = undefined_parameter;  // 1..31
  std::int16_t board_b = undefined_parameter;  // 1..63
  std::uint8_t board_state = no_program;
  board_block block;  // overwritten by each sample command
};

}  // namespace board
