// The equiripple FIR design at its largest: 33 taps over five bands. The exchange alone, and
// the whole design on a record (bands and weights from the attenuations, the exchange, the
// normalisation and the 32 zeros of the numerator).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <numbers>

#include "platform/machine.h"
#include "systems/design/fir_design.h"
#include "systems/design/fir_remez.h"
#include "systems/design/system_record.h"
#include "systems/design_steps.h"
#include "ui/toolkit.h"

namespace {

struct band {
  bool pass;
  double low, high, alpha;
};
constexpr band multiband[] = {{false, 0, 0.1, 40},
                              {true, 0.15, 0.25, 1},
                              {false, 0.3, 0.35, 30},
                              {true, 0.4, 0.45, 2},
                              {false, 0.48, 0.5, 20}};

void BM_RemezExchangeMultiband33(benchmark::State& state) {
  systems::remez_setup setup;
  setup.nfilt = 33;
  setup.jtype = systems::jtype_multiband;
  for (const band& b : multiband) {
    setup.bands[static_cast<std::size_t>(setup.nbands++)] = {b.low, b.high, b.pass ? 1.0 : 0.0,
                                                             b.pass ? 10.0 : 50.0};
  }
  int iterations = 0;
  for (auto _ : state) {
    const systems::remez_result r = systems::remez_exchange(setup);
    iterations = r.iterations;
    benchmark::DoNotOptimize(r.half);
  }
  state.counters["exchanges"] = iterations;
}
BENCHMARK(BM_RemezExchangeMultiband33);

void BM_FirDesignMultiband33(benchmark::State& state) {
  platform::Machine machine;  // no front-end: nothing is presented
  ui::Toolkit tk(machine);
  systems::tipo_ficha_filtro setup = systems::initial_system();
  setup.tipo = systems::tipo_multibanda;
  setup.aproximacion = systems::aprox_fir;
  setup.datos = systems::datos_fir;
  setup.n = 32;
  for (const band& b : multiband) {
    systems::tipo_banda& t = setup.bandesp[setup.n_bandas++];
    t.kind = b.pass ? 0 : 1;
    t.fci = b.low;
    t.wci = 2 * std::numbers::pi * b.low;
    t.fcs = b.high;
    t.wcs = 2 * std::numbers::pi * b.high;
    t.a = b.alpha;
  }
  for (auto _ : state) {
    systems::tipo_ficha_filtro r = setup;
    if (!systems::design_fir(tk, r)) state.SkipWithError("the design failed");
    benchmark::DoNotOptimize(r.ceros);
  }
}
BENCHMARK(BM_FirDesignMultiband33);

}  // namespace
