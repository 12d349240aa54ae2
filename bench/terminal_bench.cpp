// What the terminal front-end sends for a change: real curses output (xterm-256color) into
// a file, counted in bytes per presented frame; and what a plot costs as a sixel image.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "platform/curses_session.h"
#include "platform/sixel_picture.h"
#include "platform/terminal_display.h"
#include "platform/text_screen.h"

namespace {

using platform::TextScreen;

class FileTerminal {
 public:
  FileTerminal() {
    std::setlocale(LC_CTYPE, "C.UTF-8");
    session_ = platform::CursesSession::open("xterm-256color", fileno(output_), input_);
    session_->resize(TextScreen::rows, TextScreen::columns);
    display_.emplace(*session_);
  }
  ~FileTerminal() {
    display_.reset();
    session_.reset();
    std::fclose(output_);
    close(input_);
  }

  // Bytes the terminal received for this present.
  long present(const TextScreen& screen) {
    const int fd = fileno(output_);
    ftruncate(fd, 0);
    lseek(fd, 0, SEEK_SET);
    display_->present(screen);
    struct stat status {};
    fstat(fd, &status);
    return static_cast<long>(status.st_size);
  }

 private:
  std::FILE* output_ = std::tmpfile();
  int input_ = open("/dev/null", O_RDONLY);
  std::unique_ptr<platform::CursesSession> session_;
  std::optional<platform::TerminalDisplay> display_;
};

// A busy screen: every cell a different character, a few colours, as the program's menus.
void fill(TextScreen& screen, int variant) {
  for (int row = 0; row < TextScreen::rows; ++row)
    for (int column = 0; column < TextScreen::columns; ++column) {
      std::uint8_t* cell = screen.video() + TextScreen::offset(column, row);
      cell[0] = static_cast<std::uint8_t>('!' + (row * 7 + column + variant) % 90);
      cell[1] = static_cast<std::uint8_t>(row < 3 ? 0x17 + variant % 2 * 0x5A : 0x1F - variant % 2);
    }
}

void report(benchmark::State& state, long bytes, long frames) {
  state.counters["bytes_per_frame"] =
      benchmark::Counter(static_cast<double>(bytes) / static_cast<double>(frames));
}

void BM_TerminalOneCellChange(benchmark::State& state) {
  FileTerminal terminal;
  TextScreen screen;
  fill(screen, 0);
  terminal.present(screen);
  long bytes = 0, frames = 0;
  for (auto _ : state) {
    std::uint8_t& ch = screen.video()[TextScreen::offset(40, 12)];
    ch = ch == 'A' ? 'B' : 'A';
    bytes += terminal.present(screen);
    ++frames;
  }
  report(state, bytes, frames);
}
BENCHMARK(BM_TerminalOneCellChange);

void BM_TerminalFullScreenChange(benchmark::State& state) {
  FileTerminal terminal;
  TextScreen screen;
  int variant = 0;
  fill(screen, variant);
  terminal.present(screen);
  long bytes = 0, frames = 0;
  for (auto _ : state) {
    fill(screen, ++variant);
    bytes += terminal.present(screen);
    ++frames;
  }
  report(state, bytes, frames);
}
BENCHMARK(BM_TerminalFullScreenChange);

void BM_TerminalUnchangedScreen(benchmark::State& state) {
  FileTerminal terminal;
  TextScreen screen;
  fill(screen, 0);
  terminal.present(screen);
  long bytes = 0, frames = 0;
  for (auto _ : state) {
    bytes += terminal.present(screen);
    ++frames;
  }
  report(state, bytes, frames);
}
BENCHMARK(BM_TerminalUnchangedScreen);

// A typical plot: a frame with ticks and a polyline of a damped sine over 512 points.
void draw_plot(common::Framebuffer& picture, int width, int height) {
  picture.resize(width, height);
  const int left = 40, top = 20, right = width - 20, bottom = height - 40;
  for (int x = left; x <= right; ++x) {
    picture.set_pixel(x, top, 15);
    picture.set_pixel(x, bottom, 15);
  }
  for (int y = top; y <= bottom; ++y) {
    picture.set_pixel(left, y, 15);
    picture.set_pixel(right, y, 15);
  }
  for (int tick = 0; tick <= 10; ++tick)
    for (int d = 1; d <= 5; ++d) picture.set_pixel(left + tick * (right - left) / 10, bottom + d, 15);
  const int points = 512;
  const double middle = (top + bottom) / 2.0, amplitude = (bottom - top) / 2.0 - 2;
  int last_x = left, last_y = static_cast<int>(middle);
  for (int i = 1; i < points; ++i) {
    const double t = double(i) / (points - 1);
    const int x = left + static_cast<int>(t * (right - left));
    const int y = static_cast<int>(middle - amplitude * std::exp(-3 * t) * std::sin(40 * t));
    // A simple DDA between the points is enough for a benchmark's picture.
    const int steps = std::max(std::abs(x - last_x), std::abs(y - last_y));
    for (int s = 0; s <= steps; ++s)
      picture.set_pixel(last_x + (steps ? (x - last_x) * s / steps : 0),
                        last_y + (steps ? (y - last_y) * s / steps : 0), 14);
    last_x = x;
    last_y = y;
  }
}

// Args: framebuffer width and height, room width and height (the room of an 80 x 25
// terminal that does not tell its pixels is 640 x 384).
void BM_SixelPlot(benchmark::State& state) {
  common::Framebuffer picture;
  draw_plot(picture, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const platform::pixel_size room{static_cast<int>(state.range(2)), static_cast<int>(state.range(3))};
  std::size_t bytes = 0;
  for (auto _ : state) {
    const platform::sixel_picture image = platform::encode_sixel(picture, room);
    bytes = image.data.size();
    benchmark::DoNotOptimize(image.data.data());
  }
  state.counters["bytes"] = benchmark::Counter(static_cast<double>(bytes));
}
BENCHMARK(BM_SixelPlot)
    ->Args({640, 480, 640, 480})
    ->Args({800, 600, 800, 600})
    ->Args({640, 480, 640, 384})
    ->Args({800, 600, 640, 384})
    ->Args({640, 480, 1920, 1080})
    ->Unit(benchmark::kMillisecond);

}  // namespace
