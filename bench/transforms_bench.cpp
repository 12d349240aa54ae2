// The transforms at their largest: the FFT of 512 samples and the DFT of 513, on the numeric
// cores alone (the operations add only the copy in and out of the sample stores).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "signals/processing/transform_entries.h"

namespace {

std::vector<common::xcomplex> test_signal(std::size_t n) {
  std::vector<common::xcomplex> x(n);
  for (std::size_t k = 0; k < n; ++k)
    x[k] = {std::sin(0.37L * static_cast<long double>(k)),
            std::cos(0.11L * static_cast<long double>(k))};
  return x;
}

void BM_Fft512(benchmark::State& state) {
  const std::vector<common::xcomplex> input = test_signal(512);
  for (auto _ : state) {
    std::vector<common::xcomplex> x = input;
    signals::fft_in_place(x, signals::transform_direction::direct);
    benchmark::DoNotOptimize(x.data());
  }
}
BENCHMARK(BM_Fft512)->Unit(benchmark::kMicrosecond);

void BM_Dft513(benchmark::State& state) {
  const std::vector<common::xcomplex> input = test_signal(513);
  std::vector<common::xcomplex> out;
  for (auto _ : state) {
    signals::dft(input, signals::transform_direction::direct, out);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_Dft513)->Unit(benchmark::kMillisecond);

}  // namespace
