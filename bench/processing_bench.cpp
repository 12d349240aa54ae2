// The whole-sequence entries at their largest: the convolution of two 513-sample sequences
// (a 1025-sample result filling the store) and the median of order 511 (and 3) over all
// 1025 samples, on the numeric cores over real records (the entries add only their forms and
// the progress text).
#include <benchmark/benchmark.h>

#include <cmath>

#include "signals/dsp/sequence_arithmetic.h"
#include "signals/dsp/sequence_record.h"

namespace {

signals::tipo_secuencia test_sequence(std::int32_t first, std::int32_t length) {
  signals::tipo_secuencia x;
  signals::new_sequence(x);
  x.inicial = first;
  x.nmuestras = length;
  for (std::int32_t k = 0; k < length; ++k)
    signals::store_sample(x, first + k, {common::real6(std::sin(0.37L * k)), common::real6(std::cos(0.11L * k))});
  return x;
}

void BM_Convolution513By513(benchmark::State& state) {
  signals::tipo_secuencia x1 = test_sequence(-256, 513), x2 = test_sequence(-256, 513), y;
  signals::new_sequence(y);
  for (auto _ : state) {
    signals::clear_samples(y);
    signals::convolve_sequences(x1, x2, y);
    benchmark::DoNotOptimize(y.Muestras->data());
  }
}
BENCHMARK(BM_Convolution513By513)->Unit(benchmark::kMillisecond);

void run_median(benchmark::State& state, std::int32_t order) {
  signals::tipo_secuencia x = test_sequence(-512, 1025), y;
  signals::new_sequence(y);
  for (auto _ : state) {
    signals::clear_samples(y);
    signals::median_sequence(x, order, y);
    benchmark::DoNotOptimize(y.Muestras->data());
  }
}

void BM_MedianOrder511Over1025(benchmark::State& state) { run_median(state, 511); }
BENCHMARK(BM_MedianOrder511Over1025)->Unit(benchmark::kMillisecond);

// The smallest useful window: the per-sample work around the window dominates.
void BM_MedianOrder3Over1025(benchmark::State& state) { run_median(state, 3); }
BENCHMARK(BM_MedianOrder3Over1025)->Unit(benchmark::kMicrosecond);

}  // namespace
