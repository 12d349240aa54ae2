// One curses screen on a pair of file descriptors; it is the current screen while it lives.
// Used by the terminal front-end, and by tests and benchmarks that draw into a file.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

struct screen;  // curses' SCREEN

namespace platform {

class CursesSession {
 public:
  // Why the screen cannot be drawn on a terminal of type term ($TERM when empty) on
  // output_fd: no type, a type terminfo does not know, or one without cursor addressing
  // (dumb, printing terminals). Empty when it can.
  static std::string refusal(const std::string& term, int output_fd);

  // Starts curses for terminal type term ($TERM when empty) writing to output_fd and
  // reading from input_fd (both are duplicated, the caller keeps its own). Nothing when
  // refusal gives a reason.
  static std::unique_ptr<CursesSession> open(const std::string& term, int output_fd,
                                             int input_fd);
  // Ends curses: the terminal leaves the program's modes (endwin) and the screen is freed.
  ~CursesSession();
  CursesSession(const CursesSession&) = delete;
  CursesSession& operator=(const CursesSession&) = delete;

  // Tells curses the size of the terminal, for outputs that cannot tell it (files, pipes)
  // and after a resize.
  void resize(int height, int width);

  // The terminfo string capability name of this terminal, padding removed so that it can
  // be written as it is; empty when the terminal lacks it.
  std::string capability(const char* name) const;

  // Sends bytes to the terminal at once, behind what curses has sent so far: sequences
  // that curses has no call for (the cursor shape). Call it after a refresh.
  void send(std::string_view bytes);

 private:
  CursesSession(::screen* screen, std::FILE* out, std::FILE* in)
      : screen_(screen), out_(out), in_(in) {}

  ::screen* screen_;
  std::FILE* out_;
  std::FILE* in_;
};

// A terminfo string without its padding specifications ($<5>, $<2*/>), which only tputs
// understands.
std::string without_padding(std::string_view capability);

}  // namespace platform
