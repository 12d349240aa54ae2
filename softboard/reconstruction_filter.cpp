#include "softboard/reconstruction_filter.h"

#include <cmath>
#include <numbers>

namespace softboard {
namespace {

// Below half the rate by this much, the bilinear map still places the cut-off sensibly.
constexpr double highest_fraction = 0.49;

}  // namespace

reconstruction_filter::reconstruction_filter(double cutoff_hz, double rate_hz) {
  active_ = cutoff_hz > 0 && rate_hz > 0 && cutoff_hz < highest_fraction * rate_hz;
  if (!active_) return;
  const double k = std::tan(std::numbers::pi * cutoff_hz / rate_hz);
  // The two pole pairs of the fourth-order Butterworth: Q = 1 / (2 cos(pi/8)), 1 / (2 cos(3pi/8)).
  const double q[2] = {1.0 / (2.0 * std::cos(std::numbers::pi / 8)), 1.0 / (2.0 * std::cos(3 * std::numbers::pi / 8))};
  for (std::size_t s = 0; s < sections_.size(); ++s) {
    const double norm = 1.0 / (1.0 + k / q[s] + k * k);
    section& sec = sections_[s];
    sec.b0 = static_cast<float>(k * k * norm);
    sec.b1 = 2 * sec.b0;
    sec.b2 = sec.b0;
    sec.a1 = static_cast<float>(2.0 * (k * k - 1.0) * norm);
    sec.a2 = static_cast<float>((1.0 - k / q[s] + k * k) * norm);
  }
}

void reconstruction_filter::run(std::span<float> samples) {
  if (!active_) return;
  for (float& x : samples)
    for (section& sec : sections_) {
      const float y = sec.b0 * x + sec.s1;
      sec.s1 = sec.b1 * x - sec.a1 * y + sec.s2;
      sec.s2 = sec.b2 * x - sec.a2 * y;
      x = y;
    }
}

}  // namespace softboard
