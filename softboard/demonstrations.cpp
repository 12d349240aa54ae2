/*
 * Synthesises each demonstration as one vector of samples, with make_demonstration choosing the
 * builder. The builders work in double precision, append their segments one after another and
 * mostly put silence between them. Segments that could exceed the range are scaled to a peak of
 * 0.8. No state outlives a call, so the same number gives the same sound again.
 */
#include "softboard/demonstrations.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace softboard {
namespace {

constexpr double two_pi = 2 * std::numbers::pi;
constexpr double demo_rate = 16000;

// The fraction is cut off, not rounded: 1.5 s at 16000 Hz is 24000 samples.
std::size_t samples_for(double seconds, double rate) { return static_cast<std::size_t>(seconds * rate); }

void scale_to_peak(std::vector<float>& samples, float peak) {
  float largest = 0;
  for (const float s : samples) largest = std::max(largest, std::fabs(s));
  // An all-zero vector stays as it is, which avoids dividing by zero.
  if (largest > 0)
    for (float& s : samples) s *= peak / largest;
}

void append_silence(std::vector<float>& samples, double seconds, double rate) {
  samples.insert(samples.end(), samples_for(seconds, rate), 0.0f);
}

// A fixed generator, so that every run plays the same sound.
class noise {
 public:
  float next() {
    // The product and sum wrap modulo 2^64, which unsigned arithmetic guarantees and the generator
    // relies on.
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    // The top 24 bits give 0 to 2^24 - 1; dividing by 2^23 and taking away 1 brings them into [-1,
    // 1).
    return static_cast<float>(static_cast<double>(state_ >> 40) / static_cast<double>(1ull << 23) - 1.0);
  }

 private:
  std::uint64_t state_ = 0x2545F4914F6CDD1Dull;
};

demonstration aliasing() {
  constexpr double rate = 8000, seconds = 8, low = 100, high = 16000;
  demonstration d{"Aliasing: a tone rising from 100 Hz to 16 kHz sampled at 8 kHz", rate, {}};
  double phase = 0;
  const std::size_t n = samples_for(seconds, rate);
  for (std::size_t k = 0; k < n; ++k) {
    // Halfway through, f is 100 + 15900 / 2 = 8050 Hz, which at a rate of 8000 Hz sounds as 50 Hz.
    const double f = low + (high - low) * static_cast<double>(k) / static_cast<double>(n);
    d.samples.push_back(static_cast<float>(0.8 * std::sin(phase)));
    // The phase is accumulated because f changes at every sample; sin(2 pi f t) with a moving f
    // would sweep at the wrong speed. Whole turns are dropped so the argument stays small.
    phase = std::fmod(phase + two_pi * f / rate, two_pi);
  }
  append_silence(d.samples, 0.5, rate);
  return d;
}

demonstration quantisation() {
  demonstration d{"Quantisation: a chord at 16, 8, 6, 4, 3, 2 and 1 bits", demo_rate, {}};
  constexpr double notes[] = {440.0, 554.37, 659.25};
  for (const int bits : {16, 8, 6, 4, 3, 2, 1}) {
    // Steps on each side of zero: 8 bits give 128, so the codes run from -128 to 127, and 1 bit
    // gives 1, so only -1 and 0 remain.
    const double levels = std::ldexp(1.0, bits - 1);
    const std::size_t n = samples_for(1.5, demo_rate);
    for (std::size_t k = 0; k < n; ++k) {
      double x = 0;
      for (const double f : notes) x += 0.25 * std::sin(two_pi * f * static_cast<double>(k) / demo_rate);
      // At 3 bits, x = 0.7 becomes 2.8, rounds to 3 and comes out as 0.75. At 1 bit, x = 0.6
      // rounds to 1 but is clamped to 0, while -0.6 becomes -1.
      const double q = std::clamp(std::round(x * levels), -levels, levels - 1) / levels;
      d.samples.push_back(static_cast<float>(q));
    }
    append_silence(d.samples, 0.25, demo_rate);
  }
  return d;
}

demonstration echo_and_combs() {
  demonstration d{"Echo and comb filters: an echo, a feedback comb, a feed-forward comb", demo_rate, {}};
  // Plucked notes, then one echo 0.3 s later at 0.6.
  std::vector<float> notes(samples_for(3.0, demo_rate), 0.0f);
  constexpr double pitches[] = {392.0, 523.25, 659.25, 523.25};
  for (std::size_t p = 0; p < std::size(pitches); ++p) {
    const std::size_t start = samples_for(0.6 * static_cast<double>(p), demo_rate);
    for (std::size_t k = 0; k < samples_for(0.4, demo_rate) && start + k < notes.size(); ++k) {
      const double t = static_cast<double>(k) / demo_rate;
      notes[start + k] += static_cast<float>(std::exp(-8 * t) * std::sin(two_pi * pitches[p] * t));
    }
  }
  const std::size_t echo = samples_for(0.3, demo_rate);
  // Runs from the end backwards so that notes[k - echo] is still the dry sound. Going forwards
  // would feed echoes into later echoes and turn the single repeat into a decaying series.
  for (std::size_t k = notes.size(); k-- > echo;) notes[k] += 0.6f * notes[k - echo];
  scale_to_peak(notes, 0.8f);
  d.samples = notes;
  append_silence(d.samples, 0.4, demo_rate);

  // White noise through y[n] = x[n] + 0.85 y[n - 80] (teeth every 200 Hz), then through
  // y[n] = x[n] + x[n - 80] (notches between them).
  noise source;
  constexpr std::size_t delay = 80;
  std::vector<float> input(samples_for(3.0, demo_rate)), feedback(input.size()), forward(input.size());
  for (float& x : input) x = 0.3f * source.next();
  for (std::size_t k = 0; k < input.size(); ++k) {
    // The feedback comb reads its own earlier output and the other comb reads the input, so they
    // need separate vectors. The first 80 samples have no past and pass through unchanged.
    feedback[k] = input[k] + (k >= delay ? 0.85f * feedback[k - delay] : 0.0f);
    forward[k] = input[k] + (k >= delay ? input[k - delay] : 0.0f);
  }
  // At its teeth the feedback comb can amplify by up to 1 / (1 - 0.85), about 6.7, so its output
  // has to be scaled down.
  scale_to_peak(feedback, 0.8f);
  scale_to_peak(forward, 0.8f);
  d.samples.insert(d.samples.end(), feedback.begin(), feedback.end());
  append_silence(d.samples, 0.4, demo_rate);
  d.samples.insert(d.samples.end(), forward.begin(), forward.end());
  append_silence(d.samples, 0.4, demo_rate);
  return d;
}

// Five vowels: a pulse train at a falling pitch through three formant resonators.
std::vector<float> vowels() {
  struct vowel {
    double f1, f2, f3;
  };
  constexpr vowel table[] = {{730, 1090, 2440}, {530, 1840, 2480}, {270, 2290, 3010}, {570, 840, 2410}, {300, 870, 2240}};
  constexpr double bandwidths[] = {80, 90, 120};
  std::vector<float> out;
  double phase = 0;
  for (const vowel& v : table) {
    const double formants[] = {v.f1, v.f2, v.f3};
    // The resonators start from rest for each vowel, while phase is declared outside the loop so
    // that the pulse train runs on across them.
    std::array<std::array<double, 2>, 3> state{};
    const std::size_t n = samples_for(0.35, demo_rate);
    for (std::size_t k = 0; k < n; ++k) {
      const double pitch = 130 - 20 * static_cast<double>(k) / static_cast<double>(n);
      // phase counts pitch periods, not radians. At 130 Hz it grows by 130 / 16000 per sample,
      // giving a pulse about every 123 samples; taking away 1 instead of clearing it keeps the
      // fraction, so the average pitch stays exact.
      phase += pitch / demo_rate;
      const double pulse = phase >= 1 ? 1.0 : 0.0;
      if (phase >= 1) phase -= 1;
      double sum = 0;
      for (std::size_t f = 0; f < 3; ++f) {
        // The pole radius follows from the bandwidth: 80 Hz gives exp(-pi * 80 / 16000), about
        // 0.984. A wider band means a smaller radius and a faster decay.
        const double r = std::exp(-std::numbers::pi * bandwidths[f] / demo_rate);
        const double c = 2 * r * std::cos(two_pi * formants[f] / demo_rate);
        const double y = pulse + c * state[f][0] - r * r * state[f][1];
        // The older output must be saved before the newer one is overwritten.
        state[f][1] = state[f][0];
        state[f][0] = y;
        sum += y / static_cast<double>(f + 1);
      }
      // Fades in and out over 400 samples, 25 ms at this rate, so that the vowels join without
      // clicks.
      const double envelope = std::min({1.0, static_cast<double>(k) / 400.0, static_cast<double>(n - k) / 400.0});
      out.push_back(static_cast<float>(sum * envelope));
    }
  }
  scale_to_peak(out, 0.8f);
  return out;
}

demonstration falling_rates() {
  demonstration d{"Speech at falling sampling rates: 16, 8, 4 and 2 kHz", demo_rate, {}};
  const std::vector<float> speech = vowels();
  // The output rate stays at 16 kHz throughout. With factor 4, samples 0 to 3 all repeat speech[0]
  // and samples 4 to 7 repeat speech[4].
  for (const std::size_t factor : {1u, 2u, 4u, 8u}) {
    // Every factor-th sample, held: the lower rate without an anti-aliasing filter.
    for (std::size_t k = 0; k < speech.size(); ++k) d.samples.push_back(speech[k - k % factor]);
    append_silence(d.samples, 0.4, demo_rate);
  }
  return d;
}

demonstration square_wave() {
  demonstration d{"A square wave from its odd harmonics, up to the 15th", demo_rate, {}};
  constexpr double f0 = 220;
  for (int highest = 1; highest <= 15; highest += 2) {
    const std::size_t n = samples_for(1.0, demo_rate);
    for (std::size_t k = 0; k < n; ++k) {
      double x = 0;
      for (int h = 1; h <= highest; h += 2)
        x += 4 / (std::numbers::pi * h) * std::sin(two_pi * f0 * h * static_cast<double>(k) / demo_rate);
      d.samples.push_back(static_cast<float>(0.6 * x));
    }
  }
  // One scale for the whole sound keeps the relative levels of the eight stages, so each added
  // harmonic is heard against the same fundamental.
  scale_to_peak(d.samples, 0.8f);
  return d;
}

demonstration resonator() {
  demonstration d{"A resonator at 800 Hz with its poles at radius 0.9, 0.99, 0.995 and 0.999", demo_rate, {}};
  constexpr double centre = 800;
  for (const double r : {0.9, 0.99, 0.995, 0.999}) {
    const double c = 2 * r * std::cos(two_pi * centre / demo_rate);
    std::vector<float> segment(samples_for(2.0, demo_rate));
    double y1 = 0, y2 = 0;
    for (std::size_t k = 0; k < segment.size(); ++k) {
      // A unit impulse every 8000 samples, four in each segment; y1 and y2 are not cleared between
      // them, so a ring still sounding carries into the next.
      const double click = k % samples_for(0.5, demo_rate) == 0 ? 1.0 : 0.0;
      const double y = click + c * y1 - r * r * y2;
      y2 = y1;
      y1 = y;
      segment[k] = static_cast<float>(y);
    }
    // The gain at resonance grows as r nears 1, so each radius is scaled on its own to reach the
    // same peak.
    scale_to_peak(segment, 0.8f);
    d.samples.insert(d.samples.end(), segment.begin(), segment.end());
  }
  return d;
}

}  // namespace

demonstration make_demonstration(int k) {
  switch (k) {
    case 1: return aliasing();
    case 2: return quantisation();
    case 3: return echo_and_combs();
    case 4: return falling_rates();
    case 5: return square_wave();
    // Takes 6 and also any number outside the precondition.
    default: return resonator();
  }
}

}  // namespace softboard
