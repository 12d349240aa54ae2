// The run-time library's uniform generator: one program-wide stream in [0, 1), seeded
// from the time of day by the about box and by the quantisation command.
#pragma once

#include <cstdint>

namespace common {

class Random {
 public:
  void seed(std::uint32_t value) { state_ = value; }
  // Seeds from a DOS time of day, the way the run-time library's randomize does.
  void seed_from_time(int hour, int minute, int second, int hundredths) {
    seed(static_cast<std::uint32_t>((hour << 24) | (minute << 16) | (second << 8) | hundredths));
  }
  // A linear congruential step; the result is the new state over 2^32.
  double next() {
    state_ = state_ * 134775813u + 1u;
    return state_ / 4294967296.0;
  }
  // An integer in 0 .. range - 1 (range > 0).
  std::uint32_t next_below(std::uint32_t range) {
    state_ = state_ * 134775813u + 1u;
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(state_) * range) >> 32);
  }
  std::uint32_t state() const { return state_; }

 private:
  std::uint32_t state_ = 0;
};

}  // namespace common
