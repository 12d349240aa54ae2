// The front-end of the tests: keys come from a key script, screens go to a dump stream.
// Keys are handed over one at a time, when the program waits for or looks at a key, so the
// script plays as a person typing ahead.
#pragma once

#include <cstddef>
#include <iostream>
#include <ostream>
#include <string>

#include "platform/frontend.h"
#include "platform/key_script.h"
#include "platform/machine.h"

namespace platform {

// 25 lines of 80 characters (code page 437 shown as Unicode, character 0 as a blank) and
// one empty line.
std::string screen_dump(const TextScreen& screen);
// 25 lines of 80 two-digit hexadecimal attributes and one empty line.
std::string attribute_dump(const TextScreen& screen);

class HeadlessFrontend : public Frontend {
 public:
  // Pre: script is well formed (parse_key_script gave no error).
  // A <png=FILE> that cannot be written is reported on errors and the script goes on: the
  // screen dumps and the exit code still tell the run's story, and the missing image is named.
  HeadlessFrontend(Machine& machine, key_script script, std::ostream& dump,
                   std::ostream& errors = std::cerr);

  // When the script has no key left: writes the screen and ends the program with code 3.
  void wait_for_key(Keyboard& keyboard) override;
  void poll_keys(Keyboard& keyboard) override;
  void tone(unsigned hz, unsigned ms) override;
  void shutdown() override;

  bool keys_left() const { return next_ < script_.events.size(); }
  // Tones sounded so far, for tests.
  unsigned tones_sounded() const { return tones_; }

 private:
  // Carries out directives up to the next key or request; returns whether one was delivered.
  bool deliver_next(Keyboard& keyboard);
  // Writes what a dump directive asks for; other events are left alone.
  void carry_out(const script_event& event);
  void write_image(const std::string& file);

  Machine& machine_;
  key_script script_;
  std::size_t next_ = 0;
  std::ostream& dump_;
  std::ostream& errors_;
  unsigned tones_ = 0;
};

}  // namespace platform
