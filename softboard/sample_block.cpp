/*
 * Turns the published bytes into a rate, a cut-off and scaled samples, or into a reason for
 * refusal. The checks run in order of dependence: size before the copy, count before the samples,
 * and clock_of before there is a program to fill. clock_of also serves filter frames, which bring
 * a and b without samples.
 */
#include "softboard/sample_block.h"

#include <cstring>

#include "board/board_frequencies.h"
#include "board/board_settings.h"

namespace softboard {

std::optional<sample_program> clock_of(int a, int b) {
  // Checked before the casts, since 40000 would wrap to -25536 as a 16-bit value and pass for a
  // valid setting.
  if (a < -32768 || a > 32767 || b < -32768 || b > 32767) return std::nullopt;
  const auto fm = board::sampling_khz(static_cast<std::int16_t>(a), static_cast<std::int16_t>(b));
  const auto fc = board::cutoff_khz(static_cast<std::int16_t>(a));
  if (!fm || !fc) return std::nullopt;
  sample_program program;
  program.rate_hz = *fm * 1000.0;
  program.cutoff_hz = *fc * 1000.0;
  return program;
}

std::optional<sample_program> read_sample_block(const std::string& bytes, std::string& reason) {
  board::board_block block;
  if (bytes.size() != sizeof block) {
    reason = "The sample block is damaged: it has " + std::to_string(bytes.size()) + " bytes, not " +
             std::to_string(sizeof block) + ".";
    return std::nullopt;
  }
  std::memcpy(&block, bytes.data(), sizeof block);
  const std::size_t count = block.count;
  // The count includes two words besides the samples, so 3 means one sample and 1026 means 1024.
  if (count < 3 || count > board::block_samples + 2) {
    reason = "The sample block is damaged: its count " + std::to_string(count) + " is not 3 to 1026.";
    return std::nullopt;
  }
  std::optional<sample_program> program = clock_of(block.a, block.b);
  if (!program) {
    reason = "The sample block is damaged: a = " + std::to_string(block.a) + " and b = " + std::to_string(block.b) +
             " give no rate the board can run.";
    return std::nullopt;
  }
  const std::size_t samples = count - 2;
  for (std::size_t k = 0; k < board::block_samples; ++k) {
    const int value = block.samples[k];
    // Both ends are allowed: -2048 becomes -1.0, 1024 becomes 0.5 and 2048 becomes 1.0.
    const bool fits = k < samples ? value >= -2048 && value <= 2048 : value == 0;
    if (!fits) {
      reason = "The sample block is damaged: sample " + std::to_string(k + 1) + " is " + std::to_string(value) + ".";
      return std::nullopt;
    }
    if (k < samples) program->samples.push_back(static_cast<float>(value) / converter_full_scale);
  }
  return program;
}

}  // namespace softboard
