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

constexpr std::array<int, 7> fatal_signals{SIGINT, SIGTERM, SIGHUP, SIGSEGV,
                                           SIGABRT, SIGFPE, SIGBUS};

// Everything the handlers touch. pending is set last when arming and cleared first when
// restoring, so a handler sees either nothing to do or a complete record.
struct restore_record {
  volatile std::sig_atomic_t pending = 0;
  int fd = -1;
  termios modes{};
  std::array<char, 512> reset{};
  volatile std::sig_atomic_t reset_length = 0;
  std::array<struct sigaction, fatal_signals.size()> previous{};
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
  errno = saved_errno;
  // SA_RESETHAND put the default action back; the signal, blocked while this handler
  // runs, takes it as soon as the handler returns.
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
  for (std::size_t i = 0; i < fatal_signals.size(); ++i)
    sigaction(fatal_signals[i], &action, &record.previous[i]);
  if (!record.exit_hook_registered) record.exit_hook_registered = std::atexit(on_exit) == 0;
  record.pending = 1;
  armed_ = true;
}

TerminalRestore::~TerminalRestore() {
  if (!armed_) return;
  record.pending = 0;
  for (std::size_t i = 0; i < fatal_signals.size(); ++i)
    sigaction(fatal_signals[i], &record.previous[i], nullptr);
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
