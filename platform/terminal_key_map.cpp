#include "platform/terminal_key_map.h"

#include <array>

namespace platform {
namespace {

// The editing keys first, in the order of editing_key.
enum class special_key : std::uint8_t {
  up, down, right, left, home, end, page_up, page_down, insert, del,
  f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12,
  back_tab,
};
static_assert(static_cast<int>(special_key::del) == static_cast<int>(editing_key::del));

struct modifiers {
  bool shift = false;
  bool alt = false;
  bool ctrl = false;
};

// xterm's modifier parameter: 1 + shift (1) + alt (2) + ctrl (4) + meta (8). Meta is what
// some terminals send for Alt, so it counts as Alt.
std::optional<modifiers> modifiers_from_parameter(int parameter) {
  if (parameter == 0) parameter = 1;
  if (parameter < 1 || parameter > 16) return std::nullopt;
  const int bits = parameter - 1;
  return modifiers{(bits & 1) != 0, (bits & 10) != 0, (bits & 4) != 0};
}

std::optional<terminal_input> special_input(special_key key, modifiers held) {
  // The substitutes do not care what is held with them.
  if (key == special_key::f11) return terminal_input::ctrl_alt();
  if (key == special_key::f12) return terminal_input::print_screen();
  if (held.ctrl && held.alt) return std::nullopt;  // the PC reserves Ctrl+Alt for itself
  if (key == special_key::back_tab) {
    if (held.ctrl || held.alt) return std::nullopt;
    return terminal_input::key(extended_key(scan::back_tab));
  }
  if (key >= special_key::f1 && key <= special_key::f10) {
    const int n = static_cast<int>(key) - static_cast<int>(special_key::f1) + 1;
    return terminal_input::key(function_key_word(n, held.shift, held.ctrl, held.alt));
  }
  if (key <= special_key::del)
    return terminal_input::key(editing_key_word(static_cast<editing_key>(key), held.ctrl, held.alt));
  return std::nullopt;
}

// Numeric parameters "n;m;..." (an empty field is 0). Nothing when the text holds anything
// else: private markers, sub-parameters or intermediates, which no key of ours uses.
struct parameter_list {
  std::array<int, 4> values{};
  int count = 0;
  int first() const { return count > 0 ? values[0] : 0; }
  int second() const { return count > 1 ? values[1] : 0; }
};
std::optional<parameter_list> parse_parameters(std::string_view text) {
  parameter_list list;
  if (text.empty()) return list;
  list.count = 1;
  for (char c : text) {
    if (c == ';') {
      if (list.count == static_cast<int>(list.values.size())) return std::nullopt;
      ++list.count;
    } else if (c >= '0' && c <= '9') {
      int& value = list.values[list.count - 1];
      value = value * 10 + (c - '0');
      if (value > 9999) return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  return list;
}

// Finals shared by CSI and SS3: cursor keys, Home/End, F1..F4.
std::optional<special_key> cursor_style_key(char final_byte) {
  switch (final_byte) {
    case 'A': return special_key::up;
    case 'B': return special_key::down;
    case 'C': return special_key::right;
    case 'D': return special_key::left;
    case 'H': return special_key::home;
    case 'F': return special_key::end;
    case 'P': return special_key::f1;
    case 'Q': return special_key::f2;
    case 'R': return special_key::f3;
    case 'S': return special_key::f4;
    default: return std::nullopt;
  }
}

// rxvt's shifted (CSI) and ctrl-ed (SS3) cursor keys use the lower-case finals.
std::optional<special_key> rxvt_cursor_key(char final_byte) {
  switch (final_byte) {
    case 'a': return special_key::up;
    case 'b': return special_key::down;
    case 'c': return special_key::right;
    case 'd': return special_key::left;
    default: return std::nullopt;
  }
}

// The VT220 numbers of CSI n ~ (with rxvt's 7 and 8 for Home and End).
std::optional<special_key> vt220_key(int number) {
  switch (number) {
    case 1: case 7: return special_key::home;
    case 2: return special_key::insert;
    case 3: return special_key::del;
    case 4: case 8: return special_key::end;
    case 5: return special_key::page_up;
    case 6: return special_key::page_down;
    case 11: return special_key::f1;
    case 12: return special_key::f2;
    case 13: return special_key::f3;
    case 14: return special_key::f4;
    case 15: return special_key::f5;
    case 17: return special_key::f6;
    case 18: return special_key::f7;
    case 19: return special_key::f8;
    case 20: return special_key::f9;
    case 21: return special_key::f10;
    case 23: return special_key::f11;
    case 24: return special_key::f12;
    default: return std::nullopt;
  }
}

// The application keypad (SS3 j..y, X, M) types its characters.
std::optional<terminal_input> keypad_input(char final_byte) {
  if (final_byte == 'M') return terminal_input::key(keys::enter);
  if (final_byte == 'X') return plain_byte_input('=');
  if (final_byte >= 'j' && final_byte <= 'y') {
    static constexpr std::string_view typed = "*+,-./0123456789";
    return plain_byte_input(static_cast<std::uint8_t>(typed[final_byte - 'j']));
  }
  return std::nullopt;
}

std::optional<terminal_input> with_modifier_parameter(special_key key, int parameter) {
  const auto held = modifiers_from_parameter(parameter);
  if (!held) return std::nullopt;
  return special_input(key, *held);
}

}  // namespace

std::optional<terminal_input> plain_byte_input(std::uint8_t byte) {
  switch (byte) {
    case '\r': case '\n': return terminal_input::key(keys::enter);
    case 0x08: case 0x7F: return terminal_input::key(keys::backspace);
    case '\t': return terminal_input::key(keys::tab);
    case 0x00: case 0x1B: return std::nullopt;
    default: break;
  }
  if (byte >= 0x80) return std::nullopt;
  return terminal_input::key(key_for_char(byte));
}

std::optional<terminal_input> alt_byte_input(std::uint8_t byte) {
  if (auto letter = alt_letter_key(static_cast<char>(byte))) return terminal_input::key(*letter);
  // The top row: Alt+1 .. Alt+9, Alt+0, Alt+-, Alt+= are scan codes 120..131.
  static constexpr std::string_view top_row = "1234567890-=";
  if (byte != 0) {
    if (auto at = top_row.find(static_cast<char>(byte)); at != std::string_view::npos)
      return terminal_input::key(extended_key(static_cast<std::uint8_t>(120 + at)));
  }
  return std::nullopt;
}

std::optional<terminal_input> csi_input(std::string_view params, char final_byte) {
  const auto list = parse_parameters(params);
  if (!list || list->count > 2) return std::nullopt;

  if (auto key = cursor_style_key(final_byte)) {
    if (list->first() > 1) return std::nullopt;
    return with_modifier_parameter(*key, list->second());
  }
  if (auto key = rxvt_cursor_key(final_byte)) {
    if (list->count > 0) return std::nullopt;
    return special_input(*key, modifiers{true, false, false});
  }
  if (final_byte == 'Z') {
    if (list->first() > 1) return std::nullopt;
    return with_modifier_parameter(special_key::back_tab, list->second());
  }

  const auto key = vt220_key(list->first());
  if (!key) return std::nullopt;
  switch (final_byte) {
    case '~': return with_modifier_parameter(*key, list->second());
    // rxvt tells the modifier by the final byte instead of a parameter.
    case '$': return list->count == 1 ? special_input(*key, {true, false, false}) : std::nullopt;
    case '^': return list->count == 1 ? special_input(*key, {false, false, true}) : std::nullopt;
    case '@': return list->count == 1 ? special_input(*key, {true, false, true}) : std::nullopt;
    default: return std::nullopt;
  }
}

std::optional<terminal_input> ss3_input(std::string_view params, char final_byte) {
  const auto list = parse_parameters(params);
  if (!list || list->count > 2) return std::nullopt;
  // Old xterms put the modifier alone (ESC O 5 P), newer ones as the second field.
  const int modifier = list->count == 2 ? list->second() : list->first();

  if (auto key = cursor_style_key(final_byte)) return with_modifier_parameter(*key, modifier);
  if (list->count > 0) return std::nullopt;
  if (auto key = rxvt_cursor_key(final_byte))
    return special_input(*key, modifiers{false, false, true});
  return keypad_input(final_byte);
}

std::optional<terminal_input> linux_function_input(char final_byte) {
  if (final_byte < 'A' || final_byte > 'E') return std::nullopt;
  const int n = final_byte - 'A';
  return special_input(static_cast<special_key>(static_cast<int>(special_key::f1) + n), {});
}

}  // namespace platform
