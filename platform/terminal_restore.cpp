#include "platform/terminal_restore.h"

#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

// Every signal whose default action ends the program (SIGKILL cannot be caught), the
// real-time signals included.
constexpr std::array<int, 22> ending_signals{
    SIGHUP,  SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT,   SIGBUS,  SIGFPE,
    SIGUSR1, SIGSEGV, SIGUSR2, SIGPIPE, SIGALRM, SIGTERM,   SIGXCPU, SIGXFSZ,
    SIGVTALRM, SIGPROF, SIGIO, SIGPWR, SIGSYS, SIGSTKFLT};

template <typename Action>
void for_each_ending_signal(Action action) {
  for (const int signal_number : ending_signals) action(signal_number);
  for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number) action(signal_number);
}

// Everything the handlers touch. pending is set last when arming and cleared first when
// restoring, so a handler sees either nothing to do or a complete record.
struct restore_record {
  volatile std::sig_atomic_t pending = 0;
  int fd = -1;
  termios modes{};
  std::array<char, 512> reset{};
  volatile std::sig_atomic_t reset_length = 0;
  // By signal number: what was there before, and whether our handler replaced it.
  std::array<struct sigaction, NSIG> previous{};
  std::array<bool, NSIG> taken{};
  bool exit_hook_registered = false;
};
restore_record record;

void write_all(int fd, const char* bytes, std::size_t length) {
  while (length > 0) {
    const ssize_t written = write(fd, bytes, length);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes += written;
    length -= static_cast<std::size_t>(written);
  }
}

void on_fatal_signal(int signal_number) {
  const int saved_errno = errno;
  TerminalRestore::restore_now();
  // What was there before takes over (the default action, or a handler such as a
  // sanitizer's); the signal, blocked while this handler runs, reaches it on return.
  if (signal_number > 0 && signal_number < NSIG) sigaction(signal_number, &record.previous[signal_number], nullptr);
  errno = saved_errno;
  std::raise(signal_number);
}

void on_exit() { TerminalRestore::restore_now(); }

}  // namespace

TerminalRestore::TerminalRestore(int fd) {
  if (record.fd >= 0 || tcgetattr(fd, &record.modes) != 0) return;
  record.fd = fd;
  record.reset_length = 0;
  struct sigaction action {};
  action.sa_handler = on_fatal_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;
  // A signal someone chose to ignore (nohup's SIGHUP) stays ignored; a handler already
  // there runs after ours.
  for_each_ending_signal([&action](int signal_number) {
    struct sigaction current {};
    if (signal_number >= NSIG || sigaction(signal_number, nullptr, &current) != 0) return;
    if ((current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_IGN) return;
    record.taken[signal_number] = sigaction(signal_number, &action, &record.previous[signal_number]) == 0;
  });
  if (!record.exit_hook_registered) record.exit_hook_registered = std::atexit(on_exit) == 0;
  record.pending = 1;
  armed_ = true;
}

TerminalRestore::~TerminalRestore() {
  if (!armed_) return;
  record.pending = 0;
  for_each_ending_signal([](int signal_number) {
    if (signal_number >= NSIG || !record.taken[signal_number]) return;
    sigaction(signal_number, &record.previous[signal_number], nullptr);
    record.taken[signal_number] = false;
  });
  record.fd = -1;
}

void TerminalRestore::set_reset_text(std::string_view text) {
  if (!armed_) return;
  record.reset_length = 0;
  const std::size_t length = std::min(text.size(), record.reset.size());
  std::memcpy(record.reset.data(), text.data(), length);
  record.reset_length = static_cast<std::sig_atomic_t>(length);
}

void TerminalRestore::restore_now() {
  if (!record.pending) return;
  record.pending = 0;
  write_all(record.fd, record.reset.data(), static_cast<std::size_t>(record.reset_length));
  tcsetattr(record.fd, TCSANOW, &record.modes);
}

}  // namespace platform
