// The largest sequence plot: real and imaginary parts of all 1025 samples in two panels on
// the 800 x 600 card, and what each front-end spends presenting the result.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "graphics/graphics_mode.h"
#include "graphics/kernel/graphics_state.h"
#include "graphics/sequence_plots/plot_frame.h"
#include "graphics/sequence_plots/sequence_plot.h"
#include "platform/machine.h"
#include "platform/png_writer.h"
#include "platform/screen_image.h"
#include "platform/terminal_graphics.h"
#include "platform/window_frontend.h"
#include "signals/dsp/sequence_record.h"

namespace {

constexpr int card_800_by_600 = 5;

// A chirp with a slow envelope: every column of both panels moves, so no curve segment
// collapses into a cheap single pixel.
void fill_full_sequence(signals::tipo_secuencia& seq) {
  signals::allocate_samples(seq);
  for (std::int32_t n = signals::first_index; n <= signals::last_index; ++n) {
    const double t = static_cast<double>(n);
    const double envelope = 1.0 + 0.5 * std::cos(t / 97.0);
    signals::store_sample(seq, n, {envelope * std::cos(t * t / 4000.0), envelope * std::sin(t / 13.0)});
  }
  seq.nmuestras = static_cast<std::int32_t>(signals::store_length);
  seq.inicial = signals::first_index;
  seq.lim_ini = signals::first_index;
  seq.lim_fin = signals::last_index;
  seq.lim_ini_indef = seq.lim_fin_indef = false;
}

// The frames and curves of "Partes real e imaginaria" as the plot command draws them, but
// without its text window and key wait.
class TwoPanelPlot {
 public:
  TwoPanelPlot() {
    fill_full_sequence(seq_);
    const signals::tipo_secuencia* const list[] = {&seq_};
    const graphics::plot_range real = graphics::automatic_range(list, graphics::sample_part::real, first, last);
    const graphics::plot_range imaginary =
        graphics::automatic_range(list, graphics::sample_part::imaginary, first, last);
    shared_ = {std::max(real.plot_max, imaginary.plot_max), std::min(real.plot_min, imaginary.plot_min)};
    kernel_.open_graphics(card_800_by_600);
  }

  void draw() {
    kernel_.clear_area(0, 0, state_.screen_width - 1, state_.screen_height - 1);
    const graphics::sample_part parts[] = {graphics::sample_part::real, graphics::sample_part::imaginary};
    for (int which = 1; which <= 2; ++which) {
      graphics::plot_panel panel;
      graphics::plot_range range = shared_;
      graphics::draw_panel_frame(kernel_, card_800_by_600, panel, range, first, last, 2, which);
      graphics::draw_curve(kernel_, panel, range, parts[which - 1], 0, seq_, first, last, false, colours);
    }
  }

  platform::Machine& machine() { return machine_; }
  const common::Framebuffer& framebuffer() const { return machine_.framebuffer; }

 private:
  static constexpr std::int32_t first = signals::first_index;
  static constexpr std::int32_t last = signals::last_index;
  static constexpr graphics::plot_colours colours{true, 15};

  platform::Machine machine_;  // no front-end: nothing is presented while drawing
  graphics::graphics_state state_;
  graphics::Kernel kernel_{machine_, state_};
  signals::tipo_secuencia seq_;
  graphics::plot_range shared_;
};

void BM_TwoPanelPlot1025OnCard5(benchmark::State& state) {
  TwoPanelPlot plot;
  for (auto _ : state) {
    plot.draw();
    benchmark::ClobberMemory();
  }
  // A check that the plot drew something, not a speed figure.
  const common::Framebuffer& fb = plot.framebuffer();
  long lit = 0;
  for (int y = 0; y < fb.height(); ++y)
    for (int x = 0; x < fb.width(); ++x) lit += fb.pixel(x, y) != 0 ? 1 : 0;
  state.counters["lit_pixels"] = benchmark::Counter(static_cast<double>(lit));
}
BENCHMARK(BM_TwoPanelPlot1025OnCard5)->Unit(benchmark::kMillisecond);

void BM_PresentHeadlessPng(benchmark::State& state) {
  TwoPanelPlot plot;
  plot.draw();
  for (auto _ : state) {
    const platform::png_status status = platform::write_png("/dev/null", platform::framebuffer_image(plot.framebuffer()));
    if (!status.ok()) {
      state.SkipWithError(platform::describe(status).c_str());
      break;
    }
  }
}
BENCHMARK(BM_PresentHeadlessPng)->Unit(benchmark::kMillisecond);

void BM_PresentTerminalBraille(benchmark::State& state) {
  TwoPanelPlot plot;
  plot.draw();
  for (auto _ : state) {
    const platform::braille_picture picture = platform::render_braille(plot.framebuffer(), 200, 60);
    benchmark::DoNotOptimize(picture.cells.data());
  }
}
BENCHMARK(BM_PresentTerminalBraille)->Unit(benchmark::kMillisecond);

// A changed screen is redrawn and presented on the next poll (no interval between presents
// here); one pixel toggles per round so that every round counts as a change.
void BM_PresentWindow(benchmark::State& state) {
  TwoPanelPlot plot;
  plot.draw();
  std::unique_ptr<platform::WindowFrontend> window = platform::make_window_frontend(plot.machine(), {0, 0});
  if (!window) {
    state.SkipWithError("no window can be opened (no display)");
    return;
  }
  plot.machine().attach(window.get());
  common::Framebuffer& fb = plot.machine().framebuffer;
  for (auto _ : state) {
    fb.set_pixel(0, 0, fb.pixel(0, 0) == 0 ? 15 : 0);
    window->poll_keys(plot.machine().keyboard);
  }
  plot.machine().attach(nullptr);
  window->shutdown();
}
BENCHMARK(BM_PresentWindow)->Unit(benchmark::kMillisecond);

}  // namespace
