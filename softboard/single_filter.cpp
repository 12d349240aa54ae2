/*
 * Keeps numerator, denominator and state at one common length, so that step can walk all three
 * with one index.
 */
#include "softboard/single_filter.h"

#include <algorithm>

namespace softboard {

single_filter::single_filter(std::vector<float> num, std::vector<float> den) {
  const std::size_t order = std::max(num.size(), den.size());
  // Zeros pad the shorter side: 1 and 3 coefficients become 3 and 3.
  num.resize(order, 0.0f);
  den.resize(order, 0.0f);
  // Normalised so that the recursion needs no division.
  const float lead = den[0];
  for (float& c : num) c /= lead;
  for (float& c : den) c /= lead;
  b_ = std::move(num);
  a_ = std::move(den);
  state_.assign(order, 0.0f);  // state_[order - 1] stays 0: the last stage has no successor
}

float single_filter::step(float x) {
  const std::size_t last = b_.size() - 1;
  const float y = b_[0] * x + state_[0];
  // Ascending order matters: each state needs its successor's value from the previous sample. With
  // a single coefficient the loop does nothing.
  for (std::size_t k = 0; k < last; ++k) state_[k] = b_[k + 1] * x - a_[k + 1] * y + state_[k + 1];
  return y;
}

void single_filter::run(std::span<const float> in, std::span<float> out) {
  for (std::size_t n = 0; n < in.size() && n < out.size(); ++n) out[n] = step(in[n]);
}

void single_filter::reset() { std::fill(state_.begin(), state_.end(), 0.0f); }

}  // namespace softboard
