// The PC the program believes it runs on: text screen, graphics screen, keyboard, speaker and
// clock, and the front-end that presents them.
#pragma once

#include <functional>

#include "common/framebuffer.h"
#include "common/random.h"
#include "platform/clock.h"
#include "platform/frontend.h"
#include "platform/keyboard.h"
#include "platform/text_screen.h"

namespace platform {

class Machine {
 public:
  TextScreen screen;
  common::Framebuffer framebuffer;
  Keyboard keyboard;
  Clock clock;
  common::Random random;

  // Which screen a front-end presents: the framebuffer while the BIOS video mode is a
  // graphics mode (the graphics kernel sets it), the text screen otherwise.
  bool graphics_shown() const { return !screen.is_text_mode(); }

  // Pre: frontend outlives the machine's use of it.
  void attach(Frontend* frontend);
  Frontend* frontend() const { return frontend_; }

  void tone(unsigned hz, unsigned ms);

  // Ends the program with an exit code: the front-end is shut down first. Tests replace the
  // handler (it must not return).
  [[noreturn]] void end_program(int code);
  std::function<void(int)> exit_handler;

 private:
  Frontend* frontend_ = nullptr;
};

}  // namespace platform
