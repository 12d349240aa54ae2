// BIOS key words: scan code in the high byte, character in the low byte. An extended key
// (function keys, arrows, Alt+letter) has character 0.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

using key_word = std::uint16_t;

constexpr key_word make_key(std::uint8_t scan, std::uint8_t ch) {
  return static_cast<key_word>(scan << 8 | ch);
}
constexpr std::uint8_t key_scan(key_word w) { return static_cast<std::uint8_t>(w >> 8); }
constexpr std::uint8_t key_char(key_word w) { return static_cast<std::uint8_t>(w & 0xFF); }

// Scan codes of the extended keys the program reads.
namespace scan {
constexpr std::uint8_t f1 = 59, f2 = 60, f3 = 61, f4 = 62, f5 = 63, f6 = 64, f7 = 65, f8 = 66,
                       f9 = 67, f10 = 68, f11 = 133, f12 = 134;
constexpr std::uint8_t home = 71, up = 72, page_up = 73, left = 75, right = 77, end = 79,
                       down = 80, page_down = 81, insert = 82, del = 83;
constexpr std::uint8_t ctrl_left = 115, ctrl_right = 116;
constexpr std::uint8_t back_tab = 0x0F;  // Shift+Tab
}  // namespace scan

// Plain keys with their BIOS words.
namespace keys {
constexpr key_word enter = make_key(0x1C, 13);
constexpr key_word escape = make_key(0x01, 27);
constexpr key_word tab = make_key(0x0F, 9);
constexpr key_word backspace = make_key(0x0E, 8);
constexpr key_word space = make_key(0x39, 32);
}  // namespace keys

constexpr key_word extended_key(std::uint8_t scan_code) { return make_key(scan_code, 0); }

// The enhanced keyboard's editing keys, in the order of their scan codes' table.
enum class editing_key : std::uint8_t { up, down, right, left, home, end, page_up, page_down, insert, del };

// The word of an editing key alone, with Ctrl or with Alt (Alt wins); Shift does not change it.
key_word editing_key_word(editing_key key, bool ctrl, bool alt);

// The word of function key F<n> (1..12) alone or with Shift, Ctrl or Alt (Alt wins, then
// Ctrl). Pre: 1 <= n <= 12.
key_word function_key_word(int n, bool shift, bool ctrl, bool alt);

// The word of the key that types code page 437 character ch on a US keyboard: letters,
// digits and punctuation get their key's scan code, Ctrl+letter (1..26) the letter's, other
// characters (typed with Alt and the keypad) scan code 0.
key_word key_for_char(std::uint8_t ch);

// Alt+letter ('A'..'Z', either case): an extended key with the letter key's scan code.
std::optional<key_word> alt_letter_key(char letter);

// The key of a key-script name such as "Enter", "F10", "Alt+G", "Ctrl+Left" (any case).
// CtrlAlt and PrtSc are not keys and are not found here.
std::optional<key_word> key_for_name(std::string_view name);

}  // namespace platform
