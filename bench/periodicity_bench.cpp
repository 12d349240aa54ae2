// "Generar periodicidad" at its heaviest: a period of 1 sample, so that every index of the
// result receives a copy of the whole sequence. Both the sequence and the result fill the
// store (-512 .. 512), and every copy that starts inside the result writes its progress
// text into a progress window, as the entry does.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "platform/machine.h"
#include "signals/dsp/periodic_extension.h"
#include "signals/dsp/sequence_record.h"
#include "signals/processing/processing_frame.h"
#include "ui/forms.h"
#include "ui/numbers.h"

namespace {

void BM_PeriodicityOfPeriod1Over1025(benchmark::State& state) {
  platform::Machine machine;
  ui::Toolkit tk(machine);
  ui::init_forms(tk);
  signals::tipo_secuencia x, y;
  signals::new_sequence(x);
  signals::new_sequence(y);
  x.inicial = signals::first_index;
  x.nmuestras = 1025;
  for (std::int32_t k = 0; k < x.nmuestras; ++k)
    signals::store_sample(x, x.inicial + k, {common::real6(std::sin(0.37L * k)), common::real6(std::cos(0.11L * k))});
  for (auto _ : state) {
    signals::clear_samples(y);
    signals::progress_window progress(tk, 22, 15, 60, 17);
    signals::periodic_extension(x, y, 1, signals::first_index, 1025, [&](std::int64_t remaining) {
      progress.write(3, "Quedan " + ui::int_text(remaining) + " periodos por calcular ");
    });
    benchmark::DoNotOptimize(y.Muestras->data());
  }
}
BENCHMARK(BM_PeriodicityOfPeriod1Over1025)->Unit(benchmark::kMillisecond);

}  // namespace
