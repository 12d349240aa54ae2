// What the terminal front-end sends for a change: real curses output (xterm-256color) into
// a file, counted in bytes per presented frame.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <memory>
#include <optional>

#include "platform/curses_session.h"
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

}  // namespace
