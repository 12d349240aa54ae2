#include "platform/terminal_key_decoder.h"

#include <algorithm>

#include "common/cp437.h"
#include "common/text_util.h"

namespace platform {
namespace {

constexpr std::uint8_t escape_byte = 0x1B;
// Longer parameter strings belong to no key; they are counted off, not stored.
constexpr std::size_t max_parameter_bytes = 16;
// Where an answer's parameter stops growing: every attribute that means something is smaller.
constexpr unsigned max_answer_parameter = 9999;
constexpr unsigned sixel_attribute = 4;

bool is_final_byte(std::uint8_t byte) { return byte >= 0x40 && byte <= 0x7E; }
bool is_parameter_byte(std::uint8_t byte) { return byte >= 0x20 && byte <= 0x3F; }

void push(std::optional<terminal_input> input, std::vector<decoded_input>& out) {
  if (input) out.push_back(*input);
}

// The length of the UTF-8 character a lead byte starts; 0 for bytes that start none.
std::size_t utf8_length(std::uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// A character typed in UTF-8, in code page 437. A glyph of the control range (☺ is 1)
// arrives as a picture, not as Ctrl+letter, so it keeps scan code 0.
std::optional<terminal_input> typed_character(std::string_view utf8) {
  if (utf8.empty()) return std::nullopt;
  std::size_t end = 0;
  const auto code = common::decode_utf8(utf8, end);
  if (!code || end != utf8.size()) return std::nullopt;
  const auto byte = common::unicode_to_cp437(*code);
  if (!byte) return std::nullopt;
  return terminal_input::key(*byte < 0x80 ? make_key(0, *byte) : key_for_char(*byte));
}

}  // namespace

std::vector<decoded_input> TerminalKeyDecoder::feed(std::string_view bytes,
                                                    std::uint64_t now_ms) {
  std::vector<decoded_input> out;
  for (char c : bytes) {
    if (state_ != state::ground && timed_out(now_ms)) end_pending(out);
    take(static_cast<std::uint8_t>(c), out);
    last_byte_ms_ = now_ms;
  }
  return out;
}

std::vector<decoded_input> TerminalKeyDecoder::expire(std::uint64_t now_ms) {
  std::vector<decoded_input> out;
  if (state_ != state::ground && timed_out(now_ms)) end_pending(out);
  return out;
}

std::optional<std::uint64_t> TerminalKeyDecoder::time_left(std::uint64_t now_ms) const {
  if (state_ == state::ground) return std::nullopt;
  if (timed_out(now_ms)) return 0;
  return last_byte_ms_ + timeout_ms_ - now_ms;
}

bool TerminalKeyDecoder::timed_out(std::uint64_t now_ms) const {
  return now_ms >= last_byte_ms_ + timeout_ms_;
}

void TerminalKeyDecoder::start(state next) {
  state_ = next;
  pending_.clear();
  overflowed_ = false;
  answer_ = {};
}

void TerminalKeyDecoder::scan_answer(std::uint8_t byte) {
  if (pending_.empty() && !overflowed_) {
    answer_.started = byte == '?';
    return;
  }
  if (!answer_.started) return;
  if (byte >= '0' && byte <= '9')
    answer_.parameter = std::min(answer_.parameter * 10 + (byte - '0'), max_answer_parameter);
  else if (byte == ';')
    end_answer_parameter();
  else
    answer_.well_formed = false;
}

void TerminalKeyDecoder::end_answer_parameter() {
  if (answer_.parameter == sixel_attribute) answer_.sixel = true;
  answer_.parameter = 0;
}

void TerminalKeyDecoder::collect(std::uint8_t byte) {
  if (pending_.size() < max_parameter_bytes)
    pending_ += static_cast<char>(byte);
  else
    overflowed_ = true;
}

void TerminalKeyDecoder::end_pending(std::vector<decoded_input>& out) {
  if (state_ == state::escape) out.push_back(terminal_input::key(keys::escape));
  if (state_ == state::ss3 && pending_.empty()) push(alt_byte_input('O'), out);
  if (state_ == state::utf8 && pending_.size() == 1) push_meta(static_cast<std::uint8_t>(pending_[0]), out);
  start(state::ground);
}

void TerminalKeyDecoder::take(std::uint8_t byte, std::vector<decoded_input>& out) {
  switch (state_) {
    case state::ground: take_in_ground(byte, out); break;
    case state::escape: take_in_escape(byte, out); break;
    case state::csi:
    case state::ss3:
    case state::linux_function: take_in_sequence(byte, out); break;
    case state::utf8: take_in_utf8(byte, out); break;
  }
}

void TerminalKeyDecoder::take_in_ground(std::uint8_t byte, std::vector<decoded_input>& out) {
  if (byte == escape_byte) {
    start(state::escape);
  } else if (const std::size_t length = utf8_length(byte); length != 0) {
    start(state::utf8);
    pending_ += static_cast<char>(byte);
    utf8_length_ = length;
  } else if (byte >= 0x80) {
    push_meta(byte, out);  // never part of UTF-8 here
  } else {
    push(plain_byte_input(byte), out);
  }
}

// An 8-bit meta character (xterm's default for Alt outside UTF-8): the byte with bit 7 set.
// Bytes that are no Alt key type nothing.
void TerminalKeyDecoder::push_meta(std::uint8_t byte, std::vector<decoded_input>& out) {
  push(alt_byte_input(static_cast<std::uint8_t>(byte & 0x7F)), out);
}

void TerminalKeyDecoder::take_in_escape(std::uint8_t byte, std::vector<decoded_input>& out) {
  if (byte == '[') return start(state::csi);
  if (byte == 'O') return start(state::ss3);
  start(state::ground);
  if (auto alt = alt_byte_input(byte)) {
    out.push_back(*alt);
    return;
  }
  // No Alt form: the user typed Escape and then this byte (ESC ESC starts anew).
  out.push_back(terminal_input::key(keys::escape));
  take(byte, out);
}

void TerminalKeyDecoder::take_in_sequence(std::uint8_t byte, std::vector<decoded_input>& out) {
  const state sequence = state_;
  if (sequence == state::csi && byte == '[' && pending_.empty()) return start(state::linux_function);
  // rxvt ends some sequences with '$', which is otherwise an intermediate byte.
  const bool final_byte = is_final_byte(byte) || (sequence == state::csi && byte == '$');
  if (sequence != state::linux_function && is_parameter_byte(byte) && !final_byte) {
    if (sequence == state::csi) scan_answer(byte);
    collect(byte);
    return;
  }
  if (final_byte) {
    const char f = static_cast<char>(byte);
    if (sequence == state::csi && answer_.started && answer_.well_formed && f == 'c') {
      end_answer_parameter();
      out.push_back(device_attributes{answer_.sixel});
    } else if (!overflowed_) {
      if (sequence == state::csi) push(csi_input(pending_, f), out);
      if (sequence == state::ss3) push(ss3_input(pending_, f), out);
      if (sequence == state::linux_function) push(linux_function_input(f), out);
    }
    start(state::ground);
    return;
  }
  // A byte that cannot continue the sequence cuts it short; ESC O cut short was Alt+O.
  if (sequence == state::ss3 && pending_.empty()) push(alt_byte_input('O'), out);
  start(state::ground);
  take(byte, out);
}

void TerminalKeyDecoder::take_in_utf8(std::uint8_t byte, std::vector<decoded_input>& out) {
  if (byte < 0x80 || byte > 0xBF) {
    // Cut short: a lone lead byte was a meta character, a longer partial one is dropped.
    if (pending_.size() == 1) push_meta(static_cast<std::uint8_t>(pending_[0]), out);
    start(state::ground);
    take(byte, out);
    return;
  }
  pending_ += static_cast<char>(byte);
  if (pending_.size() < utf8_length_) return;
  push(typed_character(pending_), out);
  start(state::ground);
}

}  // namespace platform
