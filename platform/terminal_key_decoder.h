// Turns the bytes a terminal sends into canonical input records (BIOS key words and the
// Ctrl+Alt / Print Screen requests), whatever protocol the terminal speaks, and picks out
// the terminal's answer to a device-attributes request from among them.
//
// Pure: time comes in as a timestamp with every call, so a lone ESC (Escape) can be told
// from the start of a sequence (ESC [ A) by the gap after it, and tests control that gap.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/terminal_key_map.h"

namespace platform {

// The primary device-attributes request; the terminal answers CSI ? Ps ; Ps ... c.
inline constexpr std::string_view device_attributes_request = "\x1b[c";

// The terminal's answer to device_attributes_request.
struct device_attributes {
  bool sixel = false;  // attribute 4 is among the answer's: the terminal draws sixel images
  friend bool operator==(const device_attributes&, const device_attributes&) = default;
};

// One decoded record, in the order the bytes arrived: a key (or request) or an answer.
using decoded_input = std::variant<terminal_input, device_attributes>;

class TerminalKeyDecoder {
 public:
  // Long enough for a sequence split by a slow link, short enough not to be felt.
  static constexpr std::uint64_t default_escape_timeout_ms = 40;

  explicit TerminalKeyDecoder(std::uint64_t escape_timeout_ms = default_escape_timeout_ms)
      : timeout_ms_(escape_timeout_ms) {}

  // Decodes bytes that arrived at now_ms. A sequence left unfinished by an earlier call
  // and silent for the timeout ends first, as expire would end it.
  std::vector<decoded_input> feed(std::string_view bytes, std::uint64_t now_ms);

  // Ends the unfinished sequence when nothing has arrived for the timeout: a lone ESC is
  // Escape, ESC O is Alt+O, a lone byte of 0x80 or above is an 8-bit meta character (Alt
  // and the byte's lower seven bits), anything else is dropped.
  std::vector<decoded_input> expire(std::uint64_t now_ms);

  // How long expire must still wait at now_ms (0: it would act now); nothing when no
  // sequence is unfinished.
  std::optional<std::uint64_t> time_left(std::uint64_t now_ms) const;

 private:
  enum class state : std::uint8_t { ground, escape, csi, ss3, linux_function, utf8 };

  void take(std::uint8_t byte, std::vector<decoded_input>& out);
  void take_in_ground(std::uint8_t byte, std::vector<decoded_input>& out);
  void take_in_escape(std::uint8_t byte, std::vector<decoded_input>& out);
  void take_in_sequence(std::uint8_t byte, std::vector<decoded_input>& out);
  void take_in_utf8(std::uint8_t byte, std::vector<decoded_input>& out);
  void collect(std::uint8_t byte);
  void scan_answer(std::uint8_t byte);
  void end_answer_parameter();
  void end_pending(std::vector<decoded_input>& out);
  void push_meta(std::uint8_t byte, std::vector<decoded_input>& out);
  void start(state next);
  bool timed_out(std::uint64_t now_ms) const;

  std::uint64_t timeout_ms_;
  state state_ = state::ground;
  // Parameter bytes of a CSI or SS3 sequence, or the bytes of a UTF-8 character.
  std::string pending_;
  bool overflowed_ = false;
  std::size_t utf8_length_ = 0;
  // A CSI sequence that begins with '?' is read as a device-attributes answer while it
  // arrives, so that an answer longer than any key sequence is still understood.
  struct answer_scan {
    bool started = false;      // the first parameter byte was '?'
    bool well_formed = true;   // nothing but digits and ';' after it
    bool sixel = false;        // a parameter 4 has ended
    unsigned parameter = 0;    // the parameter being read, capped
  };
  answer_scan answer_;
  std::uint64_t last_byte_ms_ = 0;
};

}  // namespace platform
