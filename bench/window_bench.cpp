// The cost of a full-screen framed window: save the 4000 bytes under it, clear and frame
// it, then put the screen back. Pull-downs and pop-ups do this on every key that opens one.
#include <benchmark/benchmark.h>

#include "platform/machine.h"
#include "ui/toolkit.h"
#include "ui/windows.h"

namespace {

void BM_FullScreenFramedWindowOpenAndClose(benchmark::State& state) {
  platform::Machine machine;  // no front-end: nothing is presented
  ui::Toolkit tk(machine);
  for (auto _ : state) {
    tk.next_window_framed = true;
    ui::open_window(tk, 1, 1, 80, 25);
    ui::draw_double_frame(tk, 0x1F);
    ui::close_window(tk);
    benchmark::DoNotOptimize(machine.screen.base());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FullScreenFramedWindowOpenAndClose);

}  // namespace
