/*
 * Derives the cut-off and sampling frequencies from a and b; validity is defined by whether a
 * sampling frequency exists, so read-outs and command checks agree.
 */
#include "board/board_frequencies.h"

namespace board {
namespace {

constexpr double clock_khz = 7500.0;
constexpr long clock_hz = 7500000;
constexpr long highest_sampling_hz = 19200;

bool a_in_range(std::int16_t a) { return a >= 1 && a <= 31; }
bool b_in_range(std::int16_t b) { return b >= 1 && b <= 63; }

}  // namespace

std::optional<double> cutoff_khz(std::int16_t a) {
  if (!a_in_range(a)) return std::nullopt;
  return clock_khz / (160.0 * a);
}

std::optional<double> sampling_khz(std::int16_t a, std::int16_t b) {
  // The range test also keeps zero out of the divisions. The limit below needs a*b >= 196: 4 and
  // 49 pass, 3 and 63 do not.
  if (!a_in_range(a) || !b_in_range(b)) return std::nullopt;
  // clock / (2ab) > highest, compared exactly in integers.
  if (clock_hz > highest_sampling_hz * 2L * a * b) return std::nullopt;
  return clock_khz / (2.0 * a * b);
}

bool parameters_valid(std::int16_t a, std::int16_t b) { return sampling_khz(a, b).has_value(); }

}  // namespace board
