/*
 * Serves key reads from the buffer and turns to the attached source only when it is empty;
 * bios_read and bios_peek first let a requested Ctrl+Alt hook run.
 */
#include "platform/keyboard.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

void Keyboard::serve_ctrl_alt() {
  if (!ctrl_alt_requested_) return;
  // Cleared before the in_hook_ test, so a request met by a read inside the hook is dropped, not
  // kept for later.
  ctrl_alt_requested_ = false;
  if (in_hook_ || !ctrl_alt_hook) return;
  in_hook_ = true;
  ctrl_alt_hook();
  in_hook_ = false;
}

key_word Keyboard::bios_read() {
  for (;;) {
    serve_ctrl_alt();
    if (!buffer_.empty()) {
      const key_word word = buffer_.front();
      buffer_.pop_front();
      return word;
    }
    if (source_ == nullptr) {
      std::fputs("keyboard read with no front-end attached\n", stderr);
      std::abort();
    }
    // This may return for a Ctrl+Alt with no key typed, hence the loop.
    source_->wait_for_key(*this);
  }
}

key_word Keyboard::bios_peek() {
  serve_ctrl_alt();
  if (buffer_.empty() && source_ != nullptr) {
    source_->poll_keys(*this);
    serve_ctrl_alt();
  }
  return buffer_.empty() ? 0 : buffer_.front();
}

std::uint8_t Keyboard::read_char() {
  if (scan_pending_) {
    scan_pending_ = false;
    return pending_scan_;
  }
  const key_word word = bios_read();
  const std::uint8_t ch = key_char(word);
  if (ch == 0) {
    scan_pending_ = true;
    pending_scan_ = key_scan(word);
  }
  return ch;
}

// A scan code still owed counts as a key, without polling.
bool Keyboard::key_pressed() { return scan_pending_ || bios_peek() != 0; }

bool Keyboard::take_print_screen_request() {
  const bool requested = print_screen_requested_;
  print_screen_requested_ = false;
  return requested;
}

}  // namespace platform
