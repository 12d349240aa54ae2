// The six demonstrations: sounds the board can play, and what each is meant to show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "softboard/demonstrations.h"

namespace {

using namespace softboard;

TEST(Demonstrations, EachIsASoundTheBoardCanPlayOverAndOver) {
  for (int k = 1; k <= demonstration_count; ++k) {
    const demonstration d = make_demonstration(k);
    EXPECT_FALSE(d.title.empty()) << k;
    EXPECT_GT(d.rate_hz, 0) << k;
    EXPECT_LE(d.rate_hz, 19200) << k << ": the board's highest rate";
    const double seconds = static_cast<double>(d.samples.size()) / d.rate_hz;
    EXPECT_GE(seconds, 4) << k;
    EXPECT_LE(seconds, 20) << k;
    float peak = 0;
    for (const float s : d.samples) peak = std::max(peak, std::fabs(s));
    EXPECT_LE(peak, 1.0f) << k;
    EXPECT_GT(peak, 0.5f) << k << ": loud enough to be heard";
  }
}

TEST(Demonstrations, TheQuantisationStepsDownToFewerLevels) {
  const demonstration d = make_demonstration(2);
  // Seven stretches of 1.5 s, each followed by 0.25 s of silence: 16, 8, 6, 4, 3, 2, 1 bits.
  const std::size_t stretch = static_cast<std::size_t>(1.5 * d.rate_hz), gap = static_cast<std::size_t>(0.25 * d.rate_hz);
  const int bits[] = {16, 8, 6, 4, 3, 2, 1};
  for (std::size_t s = 0; s < std::size(bits); ++s) {
    const auto begin = d.samples.begin() + static_cast<std::ptrdiff_t>(s * (stretch + gap));
    const std::set<float> levels(begin, begin + static_cast<std::ptrdiff_t>(stretch));
    EXPECT_LE(levels.size(), (1u << bits[s]) + 1) << bits[s] << " bits";
    if (bits[s] <= 8) {
      EXPECT_GE(levels.size(), std::min(3u, 1u << bits[s])) << bits[s] << " bits";
    }
  }
}

TEST(Demonstrations, TheAliasedToneFoldsBackBelowHalfItsRate) {
  const demonstration d = make_demonstration(1);
  // Zero crossings a second near the end, where the tone is near 16 kHz = 2 x 8 kHz: it
  // sounds near 0 Hz, far fewer crossings than at a quarter of the way (about 4 kHz).
  const auto crossings = [&](double at) {
    const std::size_t start = static_cast<std::size_t>(at * d.rate_hz), n = static_cast<std::size_t>(0.05 * d.rate_hz);
    int count = 0;
    for (std::size_t k = start + 1; k < start + n; ++k) count += (d.samples[k - 1] < 0) != (d.samples[k] < 0);
    return count / 0.05;
  };
  EXPECT_GT(crossings(2.0), 5000);
  EXPECT_LT(crossings(7.9), 1000);
}

}  // namespace
