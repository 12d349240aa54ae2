// The sample block that ondaria publishes for GEN and SEQ (board/board_settings.h), read and
// checked by the board before it plays a sample of it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace softboard {

// The converter's full scale: a sample word s plays as s / 2048.
inline constexpr float converter_full_scale = 2048.0f;

struct sample_program {
  double rate_hz = 0;    // Fm
  double cutoff_hz = 0;  // Fc of the reconstruction low-pass
  std::vector<float> samples;
};

// Refused, with the reason, unless the bytes are a whole block whose count gives 1..1024
// samples, whose a and b give a rate the board can run, whose samples lie within +-2048
// and whose words past the count are zero.
std::optional<sample_program> read_sample_block(const std::string& bytes, std::string& reason);

// The rate and cut-off that a and b set; nothing when the board cannot run them.
std::optional<sample_program> clock_of(int a, int b);

}  // namespace softboard
