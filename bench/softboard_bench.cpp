// The software board filtering at its highest rate, 19200 Hz, with a filter of order 32 (the
// largest frame: 33 numerator and 33 denominator coefficients), in single precision.
//
// BM_SoftboardFilterOrder32: the filter alone over one second of sound (19200 samples); the
// time of an iteration is the CPU time a second of sound costs.
// BM_SoftboardRealTime: the board's sound card path in real time for 3 s, paced as a device
// would be: /0 on SDL's dummy driver (no capture device: the board filters white noise),
// /1 on SDL's disk driver (capture from /dev/zero, output to /dev/null). Counters: the
// callback's buffer (samples, ms), the CPU time per second of sound (all threads), the
// longest callback and the longest gap between two (an output underrun is a callback that
// does not finish within its buffer's time), and the input shortfalls (samples the capture
// had not delivered when the output needed them). The disk driver paces capture and output
// with two independent sleeps, whose drift shows as shortfalls no sound card would have.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <thread>
#include <vector>

#include <algorithm>
#include <memory>
#include <string>

#include "softboard/board_programs.h"
#include "softboard/single_filter.h"
#include "softboard/sound_card.h"

namespace {

constexpr double board_rate = 19200;
constexpr int order = 32;
constexpr double pole_radius = 0.6;

// Sixteen pole pairs at radius 0.6 spread over the band, all zeros at z = -1, unit gain at
// z = 1, in double, then rounded to single as the board gets them (poles much nearer the unit
// circle leave the direct form of order 32 unstable in single precision).
void order_32(std::vector<float>& num, std::vector<float>& den) {
  std::vector<double> b = {1.0}, a = {1.0};
  const auto times = [](std::vector<double>& p, std::vector<double> q) {
    std::vector<double> r(p.size() + q.size() - 1, 0.0);
    for (std::size_t i = 0; i < p.size(); ++i)
      for (std::size_t j = 0; j < q.size(); ++j) r[i + j] += p[i] * q[j];
    p = std::move(r);
  };
  for (int k = 0; k < order / 2; ++k) {
    const double angle = std::numbers::pi * (k + 0.5) / (order / 2);
    times(a, {1.0, -2 * pole_radius * std::cos(angle), pole_radius * pole_radius});
    times(b, {0.25, 0.5, 0.25});
  }
  double gain = 0;
  for (const double c : a) gain += c;
  for (double& c : b) c *= gain;
  num.assign(b.begin(), b.end());
  den.assign(a.begin(), a.end());
}

std::vector<float> noise(std::size_t count) {
  std::vector<float> x(count);
  std::uint32_t state = 16;
  for (float& v : x) {
    state = state * 1664525u + 1013904223u;
    v = static_cast<float>(state >> 8) / static_cast<float>(1u << 24) - 0.5f;
  }
  return x;
}

double cpu_seconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         1e-6 * static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

void BM_SoftboardFilterOrder32(benchmark::State& state) {
  std::vector<float> num, den;
  order_32(num, den);
  softboard::single_filter filter(num, den);
  const std::vector<float> second = noise(static_cast<std::size_t>(board_rate));
  std::vector<float> out(second.size());
  for (auto _ : state) {
    filter.run(second, out);
    benchmark::DoNotOptimize(out.data());
  }
  float peak = 0;
  bool finite = true;
  for (const float y : out) {
    finite = finite && std::isfinite(y);
    peak = std::max(peak, std::fabs(y));
  }
  if (!finite) state.SkipWithError("the filter is unstable in single precision");
  state.counters["output_peak"] = peak;
  state.counters["coefficients"] = static_cast<double>(num.size() + den.size());
}
BENCHMARK(BM_SoftboardFilterOrder32)->Unit(benchmark::kMicrosecond);

void BM_SoftboardRealTime(benchmark::State& state) {
  const bool disk = state.range(0) == 1;
  setenv("SDL_AUDIODRIVER", disk ? "disk" : "dummy", 1);
  setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  setenv("SDL_DISKAUDIOFILEIN", "/dev/zero", 1);
  std::vector<float> num, den;
  order_32(num, den);
  for (auto _ : state) {
    softboard::sound_card card;
    auto program = std::make_unique<softboard::filter_program>();
    program->load(softboard::single_filter(num, den));
    std::string reason;
    const double cpu_before = cpu_seconds();
    if (!card.start(std::move(program), board_rate, 0, reason)) {
      state.SkipWithError(reason.c_str());
      break;
    }
    std::vector<float> drained(4096);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::chrono::steady_clock::now() < end) {
      while (card.take_played(drained.data(), drained.size()) > 0) {
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const softboard::sound_stats stats = card.stats();
    const bool captured = card.has_capture();
    card.stop();
    const double sound_seconds = static_cast<double>(stats.callbacks * stats.buffer_samples) / board_rate;
    state.counters["buffer_samples"] = static_cast<double>(stats.buffer_samples);
    state.counters["buffer_ms"] = stats.buffer_ms;
    state.counters["cpu_ms_per_sound_s"] = 1000.0 * (cpu_seconds() - cpu_before) / sound_seconds;
    state.counters["longest_callback_ms"] = stats.longest_callback_ms;
    state.counters["longest_gap_ms"] = stats.longest_gap_ms;
    state.counters["underrun_samples"] = static_cast<double>(stats.input_shortfalls);
    state.counters["capture"] = captured ? 1 : 0;
  }
  unsetenv("SDL_AUDIODRIVER");
}
BENCHMARK(BM_SoftboardRealTime)->Arg(0)->Arg(1)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
