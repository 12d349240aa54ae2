// Puts a terminal back as it was found however the program ends: by any signal whose
// default action ends it (SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGUSR1, SIGSEGV, SIGABRT, the
// real-time signals, ...), which then takes that default action (or the handler that was
// there before), or by exit() without a shutdown of the front-end. Signals that were ignored
// when it was armed are left ignored.
//
// Signal handlers take no arguments, so what they need lives in one static record; hence
// one armed terminal at a time.
#pragma once

#include <string_view>

namespace platform {

class TerminalRestore {
 public:
  // Remembers the modes of terminal fd as they are now and installs the handlers. Does
  // nothing (armed() is false) when fd is no terminal or another terminal is armed.
  // Install before curses starts, so that curses leaves these signals to us.
  explicit TerminalRestore(int fd);
  // The normal end, after the terminal was put back: the previous handlers return.
  ~TerminalRestore();
  TerminalRestore(const TerminalRestore&) = delete;
  TerminalRestore& operator=(const TerminalRestore&) = delete;

  bool armed() const { return armed_; }

  // The bytes that undo what the front-end turned on (renditions, cursor, alternate
  // screen), written as they are before the modes are restored. Longer texts are cut.
  void set_reset_text(std::string_view text);

  // What a handler does: writes the reset text and restores the modes, once.
  // Async-signal-safe.
  static void restore_now();

 private:
  bool armed_ = false;
};

}  // namespace platform
