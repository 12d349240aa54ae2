// The terminal front-end (ncursesw): the text screen drawn in a terminal, keys decoded from
// the bytes it sends. Keys a terminal cannot send have substitutes: F11 raises Ctrl+Alt
// (the about box), F12 Print Screen. Plots are sixel images when the terminal answers the
// device-attributes request sent at start-up that it draws them, braille text otherwise.
// An xterm-like terminal is asked to send Esc with Alt (xterm's default is 8-bit meta, which
// is read as Alt too) and, when smaller than 80 x 25, to grow; both are given back at the end.
//
// The terminal is put back as it was found on every exit: shutdown(), exit(), and the fatal
// signals (see terminal_restore.h). One terminal front-end at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/curses_session.h"
#include "platform/frame_pacer.h"
#include "platform/frontend.h"
#include "platform/machine.h"
#include "platform/terminal_display.h"
#include "platform/terminal_key_decoder.h"
#include "platform/terminal_resize_watch.h"
#include "platform/terminal_restore.h"

namespace platform {

struct terminal_options {
  int input_fd = 0;
  int output_fd = 1;
  std::string term;  // terminfo name; empty: $TERM
  std::uint64_t escape_timeout_ms = TerminalKeyDecoder::default_escape_timeout_ms;
  std::function<std::uint64_t()> now_ms;  // empty: a monotonic clock
};

class TerminalFrontend;

// Takes over the terminal for machine (main attaches the result). Nothing when input or
// output is not a terminal, when curses does not know the terminal, or while another
// terminal front-end is open.
std::unique_ptr<TerminalFrontend> make_terminal_frontend(Machine& machine,
                                                         terminal_options options = {});

class TerminalFrontend : public Frontend {
 public:
  ~TerminalFrontend() override;
  TerminalFrontend(const TerminalFrontend&) = delete;
  TerminalFrontend& operator=(const TerminalFrontend&) = delete;

  // Presents the screen (only what changed) and waits until a key is pushed or Ctrl+Alt or
  // Print Screen raised. A lost terminal (end of input) ends the program with code 1.
  void wait_for_key(Keyboard& keyboard) override;
  // Presents the screen (at most once a frame) and delivers what the terminal has sent,
  // without waiting.
  void poll_keys(Keyboard& keyboard) override;
  // The terminal bell; a terminal has no pitch.
  void tone(unsigned hz, unsigned ms) override;
  void shutdown() override;
  // The terminal in the user's modes while a child program runs, then the program's again.
  void suspend() override;
  void resume() override;

 private:
  friend std::unique_ptr<TerminalFrontend> make_terminal_frontend(Machine&, terminal_options);
  TerminalFrontend(Machine& machine, terminal_options options);
  bool start();

  // Pre: not shut down. Follows a resize first, so that the terminal's size is current.
  void present(TerminalDisplay::present_reason reason);
  // Reads and decodes what arrives within wait_ms (-1: until something arrives, a resize
  // included); returns whether anything reached the keyboard. The terminal's answers are
  // taken here too, and never reach it.
  bool deliver_input(Keyboard& keyboard, int wait_ms);
  void follow_resize();
  // xterm-like terminals are asked to send Esc with Alt and, when smaller than the screen,
  // to grow; what gives both back is kept for the end.
  void ask_xterm_modes();

  Machine& machine_;
  terminal_options options_;
  TerminalKeyDecoder decoder_;
  FramePacer pacer_;
  std::optional<TerminalRestore> restore_;
  std::optional<ResizeWatch> resize_watch_;
  std::unique_ptr<CursesSession> session_;  // none once shut down
  std::optional<TerminalDisplay> display_;
  std::string cursor_reset_;  // the terminal's own cursor shape back, when it has shapes
  std::string alt_modes_back_;  // the Alt modes as they were, when they were changed
  std::string size_back_;       // the terminal's size at start, when it was asked to grow
};

}  // namespace platform
