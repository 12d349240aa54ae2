// How often a front-end shows the screen while the program draws or computes: at most once
// per frame. The program looks at the keyboard after every sample of a plot and every output
// sample of a transform; presenting at each look would cost far more than the work itself.
// A key wait always presents at once, so the finished screen never waits for a frame; the
// key that ends the wait starts a frame, so work shorter than a frame shows only its end.
#pragma once

#include <cstdint>

namespace platform {

class FramePacer {
 public:
  // One frame of a 60 Hz display.
  static constexpr std::uint64_t frame_ms = 16;

  explicit FramePacer(std::uint64_t interval_ms = frame_ms) : interval_ms_(interval_ms) {}

  // Whether a look at the keyboard at now_ms (any steady clock) should present.
  bool poll_may_present(std::uint64_t now_ms) const {
    return !presented_ || now_ms < presented_ms_ || now_ms - presented_ms_ >= interval_ms_;
  }
  // A present at now_ms, or the end of a key wait (as good as one).
  void presented(std::uint64_t now_ms) {
    presented_ = true;
    presented_ms_ = now_ms;
  }

 private:
  std::uint64_t interval_ms_;
  bool presented_ = false;
  std::uint64_t presented_ms_ = 0;
};

}  // namespace platform
