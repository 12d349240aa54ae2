// The analog interface's reconstruction low-pass at Fc, modelled at the sampling rate: a
// fourth-order Butterworth (two second-order sections, bilinear with pre-warping). A cut-off
// at or above half the rate leaves nothing for it to remove at this rate: it passes
// everything, and the sound card's own resampling removes the images.
#pragma once

#include <array>
#include <span>

namespace softboard {

class reconstruction_filter {
 public:
  reconstruction_filter(double cutoff_hz, double rate_hz);
  void run(std::span<float> samples);
  bool active() const { return active_; }

 private:
  struct section {
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    float s1 = 0, s2 = 0;
  };
  std::array<section, 2> sections_{};
  bool active_ = false;
};

}  // namespace softboard
