/*
 * Builds BIOS key words from characters, key names and modified keys. Printable characters get
 * their scan code from the keyboard rows; editing and function keys get theirs from tables with
 * one code per modifier. key_for_name tries the fixed names first, then Alt+letter, then F1 to
 * F12, and gives nothing when none fits.
 */
#include "platform/bios_keys.h"

#include <array>
#include <cctype>
#include <string>

#include "common/text_util.h"

namespace platform {
namespace {

// Scan codes of the US keyboard, by the unshifted and shifted characters each key types.
struct key_row {
  // The scan code of the row's first key; the others follow by position. In the row starting at
  // 0x10, e stands at position 2 and gets 0x12.
  std::uint8_t first_scan;
  const char* plain;
  const char* shifted;
};
constexpr std::array<key_row, 4> keyboard_rows{{
    {0x02, "1234567890-=", "!@#$%^&*()_+"},
    {0x10, "qwertyuiop[]", "QWERTYUIOP{}"},
    {0x1E, "asdfghjkl;'`", "ASDFGHJKL:\"~"},
    {0x2B, "\\zxcvbnm,./", "|ZXCVBNM<>?"},
}};

// The rows below are indexed by the value of editing_key, so they must stay in the order of that
// enum.
struct modified_scans {
  std::uint8_t plain, ctrl, alt;
};
// By editing_key.
constexpr std::array<modified_scans, 10> editing_scans{{
    {scan::up, 141, 152},
    {scan::down, 145, 160},
    {scan::right, scan::ctrl_right, 157},
    {scan::left, scan::ctrl_left, 155},
    {scan::home, 119, 151},
    {scan::end, 117, 159},
    {scan::page_up, 132, 153},
    {scan::page_down, 118, 161},
    {scan::insert, 146, 162},
    {scan::del, 147, 163},
}};

// The first scan code of a run of function keys alone and with Shift, Ctrl or Alt: F1..F10
// run in tens, F11 and F12 in twos.
struct function_scans {
  std::uint8_t plain, shift, ctrl, alt;
};
// Shift+F3 is 84 + 2 = 86, and Ctrl+F12 is 137 + 1 = 138.
constexpr function_scans f1_to_f10{scan::f1, 84, 94, 104};
constexpr function_scans f11_f12{scan::f11, 135, 137, 139};

std::uint8_t scan_of_printable(char c) {
  if (c == ' ') return 0x39;
  for (const key_row& row : keyboard_rows) {
    const std::string_view plain(row.plain), shifted(row.shifted);
    if (auto at = plain.find(c); at != std::string_view::npos)
      return static_cast<std::uint8_t>(row.first_scan + at);
    if (auto at = shifted.find(c); at != std::string_view::npos)
      return static_cast<std::uint8_t>(row.first_scan + at);
  }
  // No key in the rows types this character.
  return 0;
}

struct named_key {
  const char* name;
  key_word word;
};
constexpr std::array<named_key, 17> named_keys{{
    {"Enter", keys::enter},
    {"Esc", keys::escape},
    {"Tab", keys::tab},
    {"Bksp", keys::backspace},
    {"Space", keys::space},
    {"Up", extended_key(scan::up)},
    {"Down", extended_key(scan::down)},
    {"Left", extended_key(scan::left)},
    {"Right", extended_key(scan::right)},
    {"Home", extended_key(scan::home)},
    {"End", extended_key(scan::end)},
    {"PgUp", extended_key(scan::page_up)},
    {"PgDn", extended_key(scan::page_down)},
    {"Ins", extended_key(scan::insert)},
    {"Del", extended_key(scan::del)},
    {"Ctrl+Left", extended_key(scan::ctrl_left)},
    {"Ctrl+Right", extended_key(scan::ctrl_right)},
}};

// Listed one by one because the codes jump from 68 at F10 to 133 at F11.
constexpr std::array<std::uint8_t, 12> function_key_scans{
    scan::f1, scan::f2, scan::f3, scan::f4, scan::f5,  scan::f6,
    scan::f7, scan::f8, scan::f9, scan::f10, scan::f11, scan::f12};

}  // namespace

key_word key_for_char(std::uint8_t ch) {
  // These codes must be handled before the Ctrl+letter range, which would otherwise turn 8, 9, 10
  // and 13 into the keys H, I, J and M.
  switch (ch) {
    case 8: return keys::backspace;
    case 9: return keys::tab;
    case 10: return make_key(0x1C, 10);
    case 13: return keys::enter;
    case 27: return keys::escape;
    default: break;
  }
  // Character 3 maps to c, whose scan code is 0x2E, so the word is 0x2E03.
  if (ch >= 1 && ch <= 26) return make_key(scan_of_printable(static_cast<char>('a' + ch - 1)), ch);
  if (ch >= 32 && ch < 127) return make_key(scan_of_printable(static_cast<char>(ch)), ch);
  return make_key(0, ch);
}

std::optional<key_word> alt_letter_key(char letter) {
  // The cast matters: tolower is undefined for negative values, which a plain char can hold.
  const int lower = std::tolower(static_cast<unsigned char>(letter));
  if (lower < 'a' || lower > 'z') return std::nullopt;
  return extended_key(scan_of_printable(static_cast<char>(lower)));
}

std::optional<key_word> key_for_name(std::string_view name) {
  for (const named_key& k : named_keys)
    if (common::equals_ignoring_case(name, k.name)) return k.word;
  if (name.size() == 5 && common::equals_ignoring_case(name.substr(0, 4), "Alt+"))
    return alt_letter_key(name[4]);
  // At most two digits follow the F, so n cannot exceed 99.
  if (name.size() >= 2 && name.size() <= 3 && (name[0] == 'F' || name[0] == 'f')) {
    int n = 0;
    for (char c : name.substr(1)) {
      if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
      n = n * 10 + (c - '0');
    }
    // A leading zero is refused, so F05 is not found, and neither is F13.
    if (name[1] != '0' && n >= 1 && n <= 12) return extended_key(function_key_scans[n - 1]);
  }
  return std::nullopt;
}

key_word editing_key_word(editing_key key, bool ctrl, bool alt) {
  // The key is not range-checked; it must be one of the ten enumerators.
  const modified_scans& k = editing_scans[static_cast<std::size_t>(key)];
  return extended_key(alt ? k.alt : ctrl ? k.ctrl : k.plain);
}

key_word function_key_word(int n, bool shift, bool ctrl, bool alt) {
  const function_scans& run = n <= 10 ? f1_to_f10 : f11_f12;
  const std::uint8_t first = alt ? run.alt : ctrl ? run.ctrl : shift ? run.shift : run.plain;
  // The offset counts from the start of the run: Alt+F7 is 104 + 6 = 110, Alt+F12 is 139 + 1 =
  // 140.
  return extended_key(static_cast<std::uint8_t>(first + (n <= 10 ? n - 1 : n - 11)));
}

}  // namespace platform
