// The terminal front-end as a user meets it: the program on a pseudo-terminal, timed from the
// key that starts a plot or a long computation to the last byte it writes, in braille and in
// sixel; beside it the same work headless. The goal: within one frame (16 ms) of headless.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "support/program_session.h"

namespace {

using test_support::TerminalSession;

// A damped sinusoid of 512 samples in F1; its periodic extension over -512..512 in F2 (1025
// samples, current); F2 decimated by 2 into F3 (513 samples, -256..256, current).
constexpr const char* sinusoid_512 =
    "x<Alt+G><Enter><Down><Down><Down><Down><Down><Enter>512<Enter><Down>0.07<Enter>0<Enter>"
    "0.8<Enter>0.999<Enter><F1>";
constexpr const char* extension_1025 = "<Alt+T><Up><Up><Up><Up><Up><Up><Up><Enter>512<Enter>-512<Enter>1025<Enter><F2>";
constexpr const char* decimated_513 = "<Alt+T><Up><Up><Up><Enter>2<Enter>0<Enter><F3>";

struct scenario {
  std::string setup;  // keys up to the one that starts the work
  std::string start;  // that key
  std::string rest;   // keys that end it (the plot's key wait)
};

scenario plot_1025() {
  // "Tarjeta": the 800 x 600 card; then "Partes real e imaginaria" of F2.
  return {std::string(sinusoid_512) + extension_1025 + "<Alt+R><Up><Up><Enter><Down><Enter><Alt+R>",
          "<Enter>", "q"};
}

scenario fir_attenuation_plot() {
  // An equiripple low-pass of 21 coefficients (wp1 = 1, 1 dB; wa1 = 1.5, 40 dB).
  return {"x<Alt+S><Enter><Alt+D><Down><Down><Enter>1<Enter><Down>1<Enter>1.5<Enter><Down>40<Enter>21<Enter> "
          "<Alt+G>",
          "<Enter>", "q"};
}

scenario dft_513() {
  return {std::string(sinusoid_512) + extension_1025 + decimated_513 +
              "<Alt+T><Up><Up><Up><Up><Up><Enter>513<Enter>",
          "<F4>", ""};
}

scenario convolution_513() {
  return {std::string(sinusoid_512) + extension_1025 + decimated_513 +
              "<Alt+T><Down><Down><Enter>3<Enter>3<Enter>",
          "<F4>", ""};
}

// Silence that counts as "done": longer than any pause of the program while it works.
constexpr int settle_ms = 400;

// The program timed: ONDARIA_BENCH_PROGRAM when set (an older build, to compare), else the
// one built beside the benchmarks.
std::string program() {
  const char* chosen = std::getenv("ONDARIA_BENCH_PROGRAM");
  return chosen != nullptr && *chosen != '\0' ? chosen : ONDARIA_PROGRAM;
}

void run_scenario(benchmark::State& state, const scenario& work, bool sixel) {
  test_support::terminal_setup setup;
  if (sixel) {
    setup.answers_sixel = true;
    setup.pixel_width = 960;  // 12 x 24 pixel cells
    setup.pixel_height = 600;
  }
  double headless_total = 0, bytes = 0;
  int rounds = 0;
  for (auto _ : state) {
    TerminalSession session(program(), setup);
    if (!session.ok()) {
      state.SkipWithError("no pseudo-terminal");
      return;
    }
    session.type_and_settle(work.setup, settle_ms);
    const TerminalSession::timed_output timed = session.time_keys(work.start, settle_ms);
    state.SetIterationTime(timed.ms / 1000);
    bytes += static_cast<double>(timed.bytes);
    const double headless = test_support::headless_work_ms(program(), work.setup, work.start, work.rest);
    if (headless < 0) {
      state.SkipWithError("the headless run gave no screens");
      return;
    }
    headless_total += headless;
    ++rounds;
  }
  if (rounds == 0) return;
  state.counters["bytes"] = bytes / rounds;
  state.counters["headless_ms"] = headless_total / rounds;
}

// Arg "sixel" 0: braille; 1: sixel.
const bool registered = [] {
  const std::pair<const char*, scenario (*)()> scenarios[] = {
      {"BM_TerminalPlot1025Card5", plot_1025},
      {"BM_TerminalFirAttenuationPlot", fir_attenuation_plot},
      {"BM_TerminalDft513", dft_513},
      {"BM_TerminalConvolution513", convolution_513},
  };
  for (const auto& [name, make] : scenarios)
    benchmark::RegisterBenchmark(name, [make](benchmark::State& state) { run_scenario(state, make(), state.range(0) != 0); })
        ->ArgName("sixel")
        ->Arg(0)
        ->Arg(1)
        ->UseManualTime()
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
