#include "platform/window_tone.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

// Sign changes of a wave: twice the number of whole periods.
int transitions(const std::vector<std::int16_t>& wave) {
  int count = 0;
  for (std::size_t i = 1; i < wave.size(); ++i) count += (wave[i] > 0) != (wave[i - 1] > 0);
  return count;
}

TEST(SquareWave, HasTheLengthAndPitchAsked) {
  struct wave_case {
    unsigned hz, ms;
    int rate;
    std::size_t samples;
    int transitions;
  };
  const std::vector<wave_case> cases = {
      {60, 100, 44100, 4410, 11},    // the beep: six periods, the last half cut
      {60, 1000, 48000, 48000, 119},
      {1000, 10, 8000, 80, 19},
      {440, 1000, 44100, 44100, 879},  // 100.227 samples a period: no drift over a second
      {4000, 1, 8000, 8, 7},           // at half the rate: alternate samples
  };
  for (const wave_case& c : cases) {
    const auto wave = square_wave(c.hz, c.ms, c.rate, 1000);
    EXPECT_EQ(wave.size(), c.samples) << c.hz << " Hz";
    EXPECT_EQ(transitions(wave), c.transitions) << c.hz << " Hz";
    ASSERT_FALSE(wave.empty());
    EXPECT_EQ(wave.front(), 1000);
    for (std::int16_t s : wave) ASSERT_TRUE(s == 1000 || s == -1000) << c.hz << " Hz";
  }
}

TEST(SquareWave, SilenceWhenThePitchCannotBePlayed) {
  for (unsigned hz : {0u, 4001u}) {
    const auto wave = square_wave(hz, 50, 8000, 1000);
    EXPECT_EQ(wave.size(), 400u) << hz;
    for (std::int16_t s : wave) ASSERT_EQ(s, 0) << hz;
  }
  EXPECT_TRUE(square_wave(60, 0, 44100, 1000).empty());
  EXPECT_TRUE(square_wave(60, 100, 0, 1000).empty());
}

}  // namespace
}  // namespace platform
