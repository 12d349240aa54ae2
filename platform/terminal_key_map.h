// What the key sequences of terminals mean on the PC keyboard: the tables behind the
// terminal key decoder. xterm, VT220, rxvt and the Linux console forms are known.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/bios_keys.h"

namespace platform {

// One canonical input record: a BIOS key word, or one of the two requests that a terminal
// cannot send as keys (F11 stands for Ctrl+Alt, the about box; F12 for Print Screen).
struct terminal_input {
  enum class kind : std::uint8_t { key, ctrl_alt, print_screen };
  kind what = kind::key;
  key_word word = 0;  // only for kind::key

  static constexpr terminal_input key(key_word w) { return {kind::key, w}; }
  static constexpr terminal_input ctrl_alt() { return {kind::ctrl_alt, 0}; }
  static constexpr terminal_input print_screen() { return {kind::print_screen, 0}; }
  friend bool operator==(const terminal_input&, const terminal_input&) = default;
};

// A byte that stands alone outside any escape sequence: ASCII and the control keys.
// Nothing for bytes that start a sequence or have no key (ESC, NUL, bytes >= 0x80).
std::optional<terminal_input> plain_byte_input(std::uint8_t byte);

// ESC followed by byte, the Alt prefix: Alt+letter, Alt+digit, Alt+- and Alt+=.
// Nothing when the PC has no Alt form of that byte.
std::optional<terminal_input> alt_byte_input(std::uint8_t byte);

// A complete sequence: params are the bytes between the introducer and the final byte.
// Nothing for sequences that stand for no PC key (they are swallowed).
std::optional<terminal_input> csi_input(std::string_view params, char final_byte);  // ESC [
std::optional<terminal_input> ss3_input(std::string_view params, char final_byte);  // ESC O
std::optional<terminal_input> linux_function_input(char final_byte);                // ESC [ [

}  // namespace platform
