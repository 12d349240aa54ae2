// The board's side of the filter frame: the 140 words of command 0x81 read back into the
// clock parameters and the coefficients the board runs, in single precision.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "evmsend/evm_protocol.h"

namespace evmsend {

struct received_filter {
  std::int16_t a = 0, b = 0;  // board_a and board_b, as the frame's first two words
  std::vector<float> num;     // num[i] K, i = 0..nnum (powers of z^-1)
  std::vector<float> den;     // den[i], i = 0..nden
};

// Refused, with the reason, when the frame cannot be what filter_frame makes: counts that
// are not whole numbers 0..32, a zero den[0], anything but zeros after the table, or clock
// words beyond a byte. Whether a and b give a rate the board can run is the board's check.
std::optional<received_filter> read_filter_frame(const std::array<std::uint16_t, frame_words>& words,
                                                 std::string& reason);

}  // namespace evmsend
