// What the board runs: the programs the audio callback calls for every buffer of samples at
// the board's rate. They never allocate or wait while they run.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "softboard/single_filter.h"

namespace softboard {

class board_program {
 public:
  virtual ~board_program() = default;
  // Fills out; input holds as many samples of the analog input when wants_input().
  virtual void render(std::span<float> out, std::span<const float> input) = 0;
  virtual bool wants_input() const { return false; }
};

// Plays its samples over and over.
class looped_player final : public board_program {
 public:
  explicit looped_player(std::vector<float> samples) : samples_(std::move(samples)) {}
  void render(std::span<float> out, std::span<const float> input) override;
  // From the first sample again.
  void replace(std::vector<float> samples);

 private:
  std::vector<float> samples_;
  std::size_t at_ = 0;
};

// Filters the input once it has coefficients; silence before.
class filter_program final : public board_program {
 public:
  void render(std::span<float> out, std::span<const float> input) override;
  bool wants_input() const override { return true; }
  void load(single_filter filter) { filter_.emplace(std::move(filter)); }
  bool loaded() const { return filter_.has_value(); }

 private:
  std::optional<single_filter> filter_;
};

}  // namespace softboard
