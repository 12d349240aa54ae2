/*
 * Checks the stored voice recordings against known values and against the general shape of speech.
 * The known table drives most of the tests, and samples_of reads a whole recording through
 * voice_sample for those that need more than single values. Recordings and samples are numbered
 * from 1 while the vector counts from 0, so sample n is found at x[n - 1].
 */
#include "signals/dsp/voice_recordings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string_view>
#include <vector>

namespace {

using signals::voice_name;
using signals::voice_recording_count;
using signals::voice_recording_length;
using signals::voice_sample;

struct known_recording {
  int number;
  std::string_view name;
  double smallest;
  // Counted from 1, as voice_sample counts: position 452 of the first recording is x[451].
  int smallest_at;
  double largest;
  int largest_at;
  std::array<double, 3> first;
};

constexpr known_recording known[] = {
    {1, "ca", -1, 452, 0.562863, 535, {-0.003868, -0.005158, -0.005158}},
    {2, "che", -0.943470, 724, 1, 839, {-0.006823, -0.008772, -0.009747}},
    {3, "cin", -0.888631, 549, 1, 635, {-0.027842, -0.034803, 0.055684}},
    {4, "Do", -1, 756, 0.742799, 614, {0.001516, -0.024760, -0.027792}},
    {5, "su", -0.925843, 1004, 1, 932, {-0.017978, -0.074157, -0.042697}},
};

std::vector<double> samples_of(int recording) {
  std::vector<double> samples;
  for (int n = 1; n <= voice_recording_length; ++n) samples.push_back(voice_sample(recording, n));
  return samples;
}

TEST(VoiceRecordings, ExtremesAreExactAndUniqueAtTheirPositions) {
  for (const known_recording& rec : known) {
    SCOPED_TRACE(rec.name);
    const std::vector<double> x = samples_of(rec.number);
    // Compared without a tolerance, so rounding or rescaling the stored data breaks this test.
    EXPECT_EQ(x[rec.smallest_at - 1], rec.smallest);
    EXPECT_EQ(x[rec.largest_at - 1], rec.largest);
    // Strictly inside elsewhere, so a search for the extreme finds this position and no other.
    for (int n = 1; n <= voice_recording_length; ++n) {
      if (n == rec.smallest_at || n == rec.largest_at) continue;
      ASSERT_GT(x[n - 1], rec.smallest) << "sample " << n;
      ASSERT_LT(x[n - 1], rec.largest) << "sample " << n;
    }
    // The larger of the two peaks has magnitude exactly 1. For "ca" that is max(1, 0.562863), for
    // "che" max(0.943470, 1).
    EXPECT_EQ(std::max(-rec.smallest, rec.largest), 1.0);
  }
}

TEST(VoiceRecordings, FirstThreeSamples) {
  for (const known_recording& rec : known) {
    SCOPED_TRACE(rec.name);
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(voice_sample(rec.number, n), rec.first[n - 1]) << "sample " << n;
  }
}

TEST(VoiceRecordings, Names) {
  for (const known_recording& rec : known) EXPECT_EQ(voice_name(rec.number), rec.name);
}

TEST(VoiceRecordings, OutOfRangeLookupsGiveZeroAndNoName) {
  struct lookup {
    int recording, sample;
  };
  // The last pair is so large that an offset computed from it before the range check would
  // overflow a 32-bit int.
  const lookup outside[] = {
      {0, 1}, {6, 1}, {-1, 500}, {1, 0}, {1, 1025}, {5, 1025}, {3, -1}, {0, 0}, {1 << 30, 1 << 30},
  };
  for (const lookup& at : outside)
    EXPECT_EQ(voice_sample(at.recording, at.sample), 0.0) << at.recording << ", " << at.sample;
  for (int recording : {0, -1, 6, voice_recording_count + 1}) EXPECT_TRUE(voice_name(recording).empty());
  // The last sample of the last recording is still inside.
  EXPECT_NE(voice_sample(voice_recording_count, voice_recording_length), 0.0);
}

// A made-up curve (a few spikes, a constant, a single tone) fails at least one of these; speech
// has its energy spread over many samples, many sign changes, and little repetition between
// recordings.
TEST(VoiceRecordings, EachIsSpeechLikeRatherThanAMadeUpCurve) {
  for (const known_recording& rec : known) {
    SCOPED_TRACE(rec.name);
    const std::vector<double> x = samples_of(rec.number);
    std::vector<double> energies;
    for (double v : x) energies.push_back(v * v);
    // Largest first, so that the sum over the first 20 entries takes the strongest samples
    // wherever they lie.
    std::sort(energies.begin(), energies.end(), std::greater<>());
    double total = 0;
    for (double e : energies) total += e;
    double top = 0;
    for (int i = 0; i < 20; ++i) top += energies[i];
    EXPECT_LT(top / total, 0.4) << "energy held by a few samples";
    EXPECT_GT(std::count_if(x.begin(), x.end(), [](double v) { return std::abs(v) > 0.1; }), 200);

    int sign_changes = 0;
    // The comparison adds 0 or 1. A zero sample counts as not negative, so -0.1, 0, 0.1 gives one
    // change, not two.
    for (std::size_t i = 1; i < x.size(); ++i) sign_changes += (x[i - 1] < 0) != (x[i] < 0);
    EXPECT_GT(sign_changes, 100);
    EXPECT_LT(sign_changes, 700) << "more like noise than voice";

    // Voiced speech is smooth at 8 kHz: neighbours correlate strongly.
    double lag1 = 0;
    // Divided by the total energy this is close to 1 for a slowly varying curve, near 0 for white
    // noise and negative when neighbours alternate in sign.
    for (std::size_t i = 1; i < x.size(); ++i) lag1 += x[i - 1] * x[i];
    EXPECT_GT(lag1 / total, 0.3);
  }
}

TEST(VoiceRecordings, RecordingsDifferFromEachOther) {
  for (int a = 1; a <= voice_recording_count; ++a)
    for (int b = a + 1; b <= voice_recording_count; ++b) {
      const std::vector<double> x = samples_of(a), y = samples_of(b);
      int equal = 0;
      // Index 3 is sample 4, so the opening samples held in the table are left out. A few chance
      // matches are tolerated; ten are not.
      for (int i = 3; i < voice_recording_length; ++i) equal += x[i] == y[i];
      EXPECT_LT(equal, 10) << a << " and " << b;
    }
}

}  // namespace
