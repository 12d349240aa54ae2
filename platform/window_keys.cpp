#include "platform/window_keys.h"

#include <array>
#include <optional>
#include <string>

#include "common/cp437.h"
#include "platform/keyboard.h"

namespace platform {
namespace {

struct held_modifiers {
  bool shift, ctrl, alt, altgr;
};

held_modifiers held(const SDL_Keysym& key) {
  const auto mod = key.mod;
  const bool left_alt = (mod & KMOD_LALT) != 0;
  const bool right_alt = (mod & KMOD_RALT) != 0;
  return {(mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0, left_alt,
          (right_alt || (mod & KMOD_MODE) != 0) && !left_alt};
}

bool is_ctrl_key(SDL_Keycode sym) { return sym == SDLK_LCTRL || sym == SDLK_RCTRL; }
bool is_alt_key(SDL_Keycode sym) { return sym == SDLK_LALT || sym == SDLK_RALT; }

// The enhanced keyboard's editing keys, alone and with Ctrl or Alt.
struct editing_key {
  SDL_Keycode sym;
  SDL_Keycode keypad;  // the same key on the keypad with Num Lock off
  std::uint8_t plain, ctrl, alt;
};
constexpr std::array<editing_key, 10> editing_keys{{
    {SDLK_UP, SDLK_KP_8, scan::up, 141, 152},
    {SDLK_DOWN, SDLK_KP_2, scan::down, 145, 160},
    {SDLK_RIGHT, SDLK_KP_6, scan::right, scan::ctrl_right, 157},
    {SDLK_LEFT, SDLK_KP_4, scan::left, scan::ctrl_left, 155},
    {SDLK_HOME, SDLK_KP_7, scan::home, 119, 151},
    {SDLK_END, SDLK_KP_1, scan::end, 117, 159},
    {SDLK_PAGEUP, SDLK_KP_9, scan::page_up, 132, 153},
    {SDLK_PAGEDOWN, SDLK_KP_3, scan::page_down, 118, 161},
    {SDLK_INSERT, SDLK_KP_0, scan::insert, 146, 162},
    {SDLK_DELETE, SDLK_KP_PERIOD, scan::del, 147, 163},
}};

// F1..F10 and F11, F12, alone and with Shift, Ctrl or Alt.
struct function_scans {
  std::uint8_t plain, shift, ctrl, alt;
};
constexpr function_scans f1_to_f10{scan::f1, 84, 94, 104};
constexpr function_scans f11_f12{scan::f11, 135, 137, 139};

std::uint8_t pick(const function_scans& s, const held_modifiers& h) {
  return h.alt ? s.alt : h.ctrl ? s.ctrl : h.shift ? s.shift : s.plain;
}

std::optional<key_word> function_key(SDL_Keycode sym, const held_modifiers& h) {
  if (sym >= SDLK_F1 && sym <= SDLK_F10)
    return extended_key(static_cast<std::uint8_t>(pick(f1_to_f10, h) + (sym - SDLK_F1)));
  if (sym == SDLK_F11 || sym == SDLK_F12)
    return extended_key(static_cast<std::uint8_t>(pick(f11_f12, h) + (sym - SDLK_F11)));
  return std::nullopt;
}

std::optional<key_word> editing(SDL_Keycode sym, std::uint16_t mod, const held_modifiers& h) {
  const bool num_lock = (mod & KMOD_NUM) != 0;
  for (const editing_key& k : editing_keys) {
    // With Num Lock on the keypad types digits, which come as text.
    if (k.sym == sym || (k.keypad == sym && !num_lock))
      return extended_key(h.alt ? k.alt : h.ctrl ? k.ctrl : k.plain);
  }
  return std::nullopt;
}

constexpr std::uint8_t back_tab_scan = 0x0F;

std::optional<key_word> control_key(SDL_Keycode sym, const held_modifiers& h) {
  switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return h.ctrl ? key_for_char('\n') : keys::enter;
    case SDLK_ESCAPE: return keys::escape;
    case SDLK_BACKSPACE: return h.ctrl ? make_key(key_scan(keys::backspace), 0x7F) : keys::backspace;
    case SDLK_TAB:
      if (h.ctrl || h.alt) return std::nullopt;
      return h.shift ? extended_key(back_tab_scan) : keys::tab;
    default: return std::nullopt;
  }
}

// Alt+1 .. Alt+9, Alt+0, Alt+-, Alt+= are scan codes 120..131.
std::optional<key_word> alt_top_row_key(SDL_Keycode sym) {
  static constexpr std::string_view top_row = "1234567890-=";
  if (sym <= 0 || sym >= 0x80) return std::nullopt;
  const auto at = top_row.find(static_cast<char>(sym));
  if (at == std::string_view::npos) return std::nullopt;
  return extended_key(static_cast<std::uint8_t>(120 + at));
}

bool is_printable(SDL_Keycode sym) { return sym >= ' ' && sym < 0x7F; }

}  // namespace

std::vector<window_input> WindowKeyMapper::key_down(const SDL_Keysym& key, bool repeat) {
  drop_text_ = false;
  const SDL_Keycode sym = key.sym;
  const held_modifiers h = held(key);
  const bool ctrl = h.ctrl || is_ctrl_key(sym);
  const bool any_alt = (key.mod & KMOD_ALT) != 0 || is_alt_key(sym);

  if (is_ctrl_key(sym) || is_alt_key(sym)) {
    if (ctrl && any_alt && !repeat) return {window_input::ctrl_alt()};
    return {};
  }
  if (sym == SDLK_PRINTSCREEN) return repeat ? std::vector<window_input>{} : std::vector{window_input::print_screen()};
  // The PC keeps Ctrl+Alt combinations for itself.
  if (ctrl && any_alt) {
    drop_text_ = true;
    return {};
  }

  std::optional<key_word> word = function_key(sym, h);
  if (!word) word = editing(sym, key.mod, h);
  if (!word) word = control_key(sym, h);
  if (!word && (h.ctrl || h.alt) && is_printable(sym)) {
    drop_text_ = true;  // whatever text the system makes of it is not a character
    if (h.ctrl && sym >= 'a' && sym <= 'z')
      word = key_for_char(static_cast<std::uint8_t>(sym - 'a' + 1));
    else if (h.alt)
      word = alt_letter_key(static_cast<char>(sym));
    if (!word && h.alt) word = alt_top_row_key(sym);
  }
  if (!word) return {};
  return {window_input::key(*word)};
}

std::vector<window_input> WindowKeyMapper::text(const char* utf8) {
  if (drop_text_) {
    drop_text_ = false;
    return {};
  }
  std::vector<window_input> typed;
  for (char c : common::utf8_to_cp437(utf8)) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte >= 0x20) typed.push_back(window_input::key(key_for_char(byte)));
  }
  return typed;
}

std::uint8_t keyboard_flags_for(std::uint16_t modifiers, std::uint8_t flags) {
  flags &= static_cast<std::uint8_t>(~(Keyboard::ctrl_flag | Keyboard::alt_flag));
  if ((modifiers & KMOD_CTRL) != 0) flags |= Keyboard::ctrl_flag;
  if ((modifiers & KMOD_ALT) != 0) flags |= Keyboard::alt_flag;
  return flags;
}

}  // namespace platform
