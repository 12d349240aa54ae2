// The IIR designs at the top of their range, on the system record: an elliptic band-pass of
// order 16 from both bands and a Butterworth low-pass of order 32 from its order and
// passband, each from pre-warping to the coefficients and K; and the attenuation plot's
// curve of the elliptic one, as drawn and from the exact evaluations alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <numbers>
#include <optional>
#include <vector>

#include "graphics/system_plots/frequency_frame.h"
#include "graphics/system_plots/frequency_plots.h"
#include "platform/machine.h"
#include "systems/design/frequency_response.h"
#include "systems/design/iir_design.h"
#include "systems/design/system_record.h"
#include "systems/design_steps.h"
#include "ui/toolkit.h"

namespace {

constexpr long double pi = std::numbers::pi_v<long double>;

systems::tipo_ficha_filtro specification(std::uint8_t tipo, std::uint8_t aproximacion, std::uint8_t datos) {
  systems::tipo_ficha_filtro r = systems::initial_system();
  r.tipo = tipo;
  r.aproximacion = aproximacion;
  r.datos = datos;
  r.ok = 1;
  return r;
}

void run_design(benchmark::State& state, const systems::tipo_ficha_filtro& filter, int order) {
  platform::Machine machine;  // no front-end: a design that succeeds shows nothing
  ui::Toolkit tk(machine);
  systems::iir_edge_marks marks;
  for (auto _ : state) {
    systems::tipo_ficha_filtro r = filter;
    systems::design_iir(tk, r, marks);
    if (r.ok != 1 || r.n != order) state.SkipWithError("the design was refused");
    benchmark::DoNotOptimize(r);
  }
}

systems::tipo_ficha_filtro elliptic_band_pass() {
  systems::tipo_ficha_filtro r = specification(systems::tipo_paso_banda, systems::aprox_eliptica,
                                               systems::datos_paso_y_atenuada);
  r.wa1 = 0.28L * pi;
  r.wp1 = 0.3L * pi;
  r.wp2 = 0.5L * pi;
  r.wa2 = 0.52L * pi;
  r.ap1 = 0.1L;
  r.aa1 = 60.0L;
  return r;
}

void BM_EllipticBandPassOrder16(benchmark::State& state) { run_design(state, elliptic_band_pass(), 16); }
BENCHMARK(BM_EllipticBandPassOrder16);

systems::tipo_ficha_filtro designed_elliptic_band_pass(benchmark::State& state) {
  platform::Machine machine;
  ui::Toolkit tk(machine);
  systems::iir_edge_marks marks;
  systems::tipo_ficha_filtro r = elliptic_band_pass();
  systems::design_iir(tk, r, marks);
  if (r.ok != 1) state.SkipWithError("the design was refused");
  return r;
}

constexpr int frequencies = 640;

// The attenuation plot's work on that design: the curve's 640 columns over 0 .. pi (values
// enclosed, rows from them, exact values where a row is not certain), on its automatic limits.
void BM_AttenuationEllipticBandPass16At640(benchmark::State& state) {
  systems::tipo_ficha_filtro r = designed_elliptic_band_pass(state);
  constexpr auto kind = systems::response_kind::attenuation;
  graphics::fill_automatic_limits(r, kind);
  constexpr int screen_width = frequencies + 2 * graphics::frame_side - 1, screen_height = 480;
  const std::optional<graphics::magnitude_scales> scales = graphics::magnitude_scales_of(r, kind, false, screen_height);
  if (!scales) state.SkipWithError("no scale");
  std::size_t exact = 0;
  for (auto _ : state) {
    const std::vector<graphics::magnitude_column> columns =
        graphics::magnitude_curve_columns(r, kind, *scales, screen_width, screen_height);
    exact = static_cast<std::size_t>(
        std::count_if(columns.begin(), columns.end(), [](const auto& c) { return !c.estimated; }));
    benchmark::DoNotOptimize(columns.data());
  }
  state.counters["exact_columns"] = static_cast<double>(exact);
}
BENCHMARK(BM_AttenuationEllipticBandPass16At640)->Unit(benchmark::kMicrosecond);

// The same 640 values from at() alone, in long double.
void BM_AttenuationExactEllipticBandPass16At640(benchmark::State& state) {
  const systems::tipo_ficha_filtro r = designed_elliptic_band_pass(state);
  for (auto _ : state) {
    const systems::magnitude_response response(r);
    for (int k = 0; k < frequencies; ++k) {
      const long double w = pi * static_cast<long double>(k) / frequencies;
      benchmark::DoNotOptimize(response.at(w, systems::response_kind::attenuation));
    }
  }
}
BENCHMARK(BM_AttenuationExactEllipticBandPass16At640)->Unit(benchmark::kMicrosecond);

void BM_ButterworthLowPassOrder32(benchmark::State& state) {
  systems::tipo_ficha_filtro r = specification(systems::tipo_paso_bajo, systems::aprox_butterworth,
                                               systems::datos_orden_y_paso);
  r.wp1 = 0.25L * pi;
  r.ap1 = 3.0L;
  r.n = 32;
  run_design(state, r, 32);
}
BENCHMARK(BM_ButterworthLowPassOrder32);

}  // namespace
