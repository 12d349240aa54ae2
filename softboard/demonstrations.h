// The six demonstrations of the board (DEMO1..DEMO6), each a sound built once and played
// over and over:
//   1 aliasing: a tone rising from 100 Hz to 16 kHz sampled at 8 kHz, heard rising and
//     falling as it folds about 4 kHz;
//   2 quantisation: a chord quantised to 16, 8, 6, 4, 3, 2 and 1 bits in turn;
//   3 echo and comb filters: plucked notes with one echo, then white noise through a
//     feedback comb (a 200 Hz pitch appears) and through a feed-forward comb (notches);
//   4 speech at falling sampling rates: five synthetic vowels at 16, 8, 4 and 2 kHz, each
//     decimated without anti-aliasing and held;
//   5 a square wave built from its odd harmonics, one more every second, up to the 15th;
//   6 a resonator whose poles move towards the unit circle (radius 0.9 to 0.999): the ring
//     of each click grows longer and its pitch sharper.
#pragma once

#include <string>
#include <vector>

namespace softboard {

inline constexpr int demonstration_count = 6;

struct demonstration {
  std::string title;
  double rate_hz = 0;
  std::vector<float> samples;  // within [-1, 1]
};

// Pre: 1 <= k <= demonstration_count.
demonstration make_demonstration(int k);

}  // namespace softboard
