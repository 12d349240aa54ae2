// The BIOS keyboard: a type-ahead buffer of key words, the Ctrl/Alt flags, and the
// character-at-a-time read of the run-time library (an extended key reads as 0, then its
// scan code).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>

#include "platform/bios_keys.h"
#include "platform/frontend.h"

namespace platform {

class Keyboard {
 public:
  // BIOS keyboard flag bits (byte 0040:0017h).
  static constexpr std::uint8_t ctrl_flag = 0x04;
  static constexpr std::uint8_t alt_flag = 0x08;

  void attach(KeySource* source) { source_ = source; }

  // Front-end side.
  void push(key_word word) { buffer_.push_back(word); }
  // Ctrl and Alt went down together: the hook runs at the next keyboard read.
  void request_ctrl_alt() { ctrl_alt_requested_ = true; }
  void request_print_screen() { print_screen_requested_ = true; }
  std::uint8_t flags = 0;

  // BIOS services. bios_read blocks until a key is there and removes it; bios_peek returns
  // the waiting word (0 when none) without removing it.
  key_word bios_read();
  key_word bios_peek();
  // Empties the type-ahead buffer.
  void flush() { buffer_.clear(); }
  bool buffer_empty() const { return buffer_.empty(); }

  // Run-time library level: read_char gives a plain key's character, or 0 and then (at the
  // next call) an extended key's scan code; key_pressed tells whether read_char would return
  // at once.
  std::uint8_t read_char();
  bool key_pressed();

  // Runs at a keyboard read after Ctrl+Alt (the about box). It may read keys itself; a
  // Ctrl+Alt while it runs is ignored.
  std::function<void()> ctrl_alt_hook;

  // Print Screen pressed since the last call.
  bool take_print_screen_request();

 private:
  void serve_ctrl_alt();

  KeySource* source_ = nullptr;
  std::deque<key_word> buffer_;
  bool scan_pending_ = false;
  std::uint8_t pending_scan_ = 0;
  bool ctrl_alt_requested_ = false;
  bool print_screen_requested_ = false;
  bool in_hook_ = false;
};

}  // namespace platform
