// The board's filter: H(z) = sum num[i] z^-i / sum den[i] z^-i, run in single precision as
// the board's processor would, in the transposed direct form II (one state per order).
#pragma once

#include <span>
#include <vector>

namespace softboard {

class single_filter {
 public:
  // Pre: den is not empty and den[0] != 0 (read_filter_frame checks it).
  single_filter(std::vector<float> num, std::vector<float> den);

  float step(float x);
  void run(std::span<const float> in, std::span<float> out);  // in and out may be one buffer
  void reset();

 private:
  std::vector<float> b_, a_, state_;
};

}  // namespace softboard
