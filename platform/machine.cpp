/*
 * Passes tones and program exit to the attached front-end, if there is one.
 */
#include "platform/machine.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

void Machine::attach(Frontend* frontend) {
  frontend_ = frontend;
  keyboard.attach(frontend);
}

void Machine::tone(unsigned hz, unsigned ms) {
  if (frontend_ != nullptr) frontend_->tone(hz, ms);
}

void Machine::end_program(int code) {
  if (exit_handler) exit_handler(code);
  // Comes before std::exit, which does not destroy the callers' local objects.
  if (frontend_ != nullptr) frontend_->shutdown();
  std::fflush(nullptr);
  std::exit(code);
}

}  // namespace platform
