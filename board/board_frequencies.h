// What the clock parameters a and b give: the converters' cut-off and sampling frequencies.
#pragma once

#include <cstdint>
#include <optional>

namespace board {

// Fc = 7500 / (160 a) kHz, for 1 <= a <= 31 (-1, undefined, gives nothing).
std::optional<double> cutoff_khz(std::int16_t a);
// Fm = 7500 / (2 a b) kHz, for 1 <= a <= 31, 1 <= b <= 63 and at most 19200 Hz.
std::optional<double> sampling_khz(std::int16_t a, std::int16_t b);
// Both parameters give a sampling frequency the board can run.
bool parameters_valid(std::int16_t a, std::int16_t b);

}  // namespace board
