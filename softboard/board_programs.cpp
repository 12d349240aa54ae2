/*
 * Fills each buffer from a stored loop, whose position carries over between calls, or from
 * filtered input; either gives silence while it has nothing to play.
 */
#include "softboard/board_programs.h"

#include <algorithm>

namespace softboard {

void looped_player::render(std::span<float> out, std::span<const float>) {
  if (samples_.empty()) {
    std::fill(out.begin(), out.end(), 0.0f);
    return;
  }
  for (float& sample : out) {
    sample = samples_[at_];
    if (++at_ == samples_.size()) at_ = 0;
  }
}

void looped_player::replace(std::vector<float> samples) {
  samples_ = std::move(samples);
  // The new samples may be fewer, so the old position could lie past their end.
  at_ = 0;
}

void filter_program::render(std::span<float> out, std::span<const float> input) {
  if (!filter_) {
    std::fill(out.begin(), out.end(), 0.0f);
    return;
  }
  filter_->run(input, out);
}

}  // namespace softboard
