/*
 * Turns SDL key-down events and typed text into the key words and requests of the PC keyboard. A
 * key-down is tried as a function key, then an editing key, then a control key, and last as a Ctrl
 * or Alt form of a character; a plain character matches none of these and arrives through the text
 * event instead. The two paths share one flag, drop_text_, which a key-down sets to swallow the
 * text that follows it, so events must be handed over in the order SDL reports them.
 */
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

// alt means the left Alt alone. With only the right Alt down it stays false, so key_down skips its
// Alt forms and the layout's character comes as text.
held_modifiers held(const SDL_Keysym& key) {
  const auto mod = key.mod;
  const bool left_alt = (mod & KMOD_LALT) != 0;
  const bool right_alt = (mod & KMOD_RALT) != 0;
  return {(mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0, left_alt,
          (right_alt || (mod & KMOD_MODE) != 0) && !left_alt};
}

bool is_ctrl_key(SDL_Keycode sym) { return sym == SDLK_LCTRL || sym == SDLK_RCTRL; }
bool is_alt_key(SDL_Keycode sym) { return sym == SDLK_LALT || sym == SDLK_RALT; }

// The enhanced keyboard's editing keys and their twins on the keypad with Num Lock off.
struct editing_sym {
  SDL_Keycode sym;
  SDL_Keycode keypad;
  editing_key key;
};
constexpr std::array<editing_sym, 10> editing_syms{{
    {SDLK_UP, SDLK_KP_8, editing_key::up},
    {SDLK_DOWN, SDLK_KP_2, editing_key::down},
    {SDLK_RIGHT, SDLK_KP_6, editing_key::right},
    {SDLK_LEFT, SDLK_KP_4, editing_key::left},
    {SDLK_HOME, SDLK_KP_7, editing_key::home},
    {SDLK_END, SDLK_KP_1, editing_key::end},
    {SDLK_PAGEUP, SDLK_KP_9, editing_key::page_up},
    {SDLK_PAGEDOWN, SDLK_KP_3, editing_key::page_down},
    {SDLK_INSERT, SDLK_KP_0, editing_key::insert},
    {SDLK_DELETE, SDLK_KP_PERIOD, editing_key::del},
}};

std::optional<key_word> function_key(SDL_Keycode sym, const held_modifiers& h) {
  // The offset from F1 gives the key's number: F3 is 2 + 1 = 3.
  if (sym >= SDLK_F1 && sym <= SDLK_F10) return function_key_word(static_cast<int>(sym - SDLK_F1) + 1, h.shift, h.ctrl, h.alt);
  if (sym == SDLK_F11 || sym == SDLK_F12) return function_key_word(static_cast<int>(sym - SDLK_F11) + 11, h.shift, h.ctrl, h.alt);
  return std::nullopt;
}

// Takes the raw modifier state as well, because held_modifiers does not carry Num Lock.
std::optional<key_word> editing(SDL_Keycode sym, std::uint16_t mod, const held_modifiers& h) {
  const bool num_lock = (mod & KMOD_NUM) != 0;
  for (const editing_sym& k : editing_syms) {
    // With Num Lock on the keypad types digits, which come as text.
    if (k.sym == sym || (k.keypad == sym && !num_lock)) return editing_key_word(k.key, h.ctrl, h.alt);
  }
  return std::nullopt;
}

std::optional<key_word> control_key(SDL_Keycode sym, const held_modifiers& h) {
  switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return h.ctrl ? key_for_char('\n') : keys::enter;
    case SDLK_ESCAPE: return keys::escape;
    // Ctrl+Backspace keeps Backspace's scan code and changes only the character, to 0x7F.
    case SDLK_BACKSPACE: return h.ctrl ? make_key(key_scan(keys::backspace), 0x7F) : keys::backspace;
    case SDLK_TAB:
      // Tab lies below the printable range, so key_down finds no later match and delivers nothing
      // for these combinations.
      if (h.ctrl || h.alt) return std::nullopt;
      return h.shift ? extended_key(scan::back_tab) : keys::tab;
    default: return std::nullopt;
  }
}

// Alt+1 .. Alt+9, Alt+0, Alt+-, Alt+= are scan codes 120..131.
std::optional<key_word> alt_top_row_key(SDL_Keycode sym) {
  static constexpr std::string_view top_row = "1234567890-=";
  // Must come before the cast: SDL's codes for keys without a character are far above 0x7F, and
  // cut down to a char they could match a digit.
  if (sym <= 0 || sym >= 0x80) return std::nullopt;
  const auto at = top_row.find(static_cast<char>(sym));
  if (at == std::string_view::npos) return std::nullopt;
  // Alt+5 is found at index 4 and gives 124; Alt+0, at index 9, gives 129.
  return extended_key(static_cast<std::uint8_t>(120 + at));
}

bool is_printable(SDL_Keycode sym) { return sym >= ' ' && sym < 0x7F; }

}  // namespace

std::vector<window_input> WindowKeyMapper::key_down(const SDL_Keysym& key, bool repeat) {
  // Text may never have followed the previous key; a flag left set would swallow this key's
  // character.
  drop_text_ = false;
  const SDL_Keycode sym = key.sym;
  const held_modifiers h = held(key);
  // The pressed key counts itself, so the result does not depend on whether key.mod already
  // includes it.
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
    // Ctrl+C gives 3. Ctrl with a digit or sign gets no word here, and its text is dropped too, so
    // nothing is delivered.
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
  // One key-down drops one text event at most; the next text is typed again.
  if (drop_text_) {
    drop_text_ = false;
    return {};
  }
  std::vector<window_input> typed;
  // One event can carry several characters, each becoming a key. Codes below 0x20 are skipped, as
  // control characters come from key_down.
  for (char c : common::utf8_to_cp437(utf8)) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte >= 0x20) typed.push_back(window_input::key(key_for_char(byte)));
  }
  return typed;
}

std::uint8_t keyboard_flags_for(std::uint16_t modifiers, std::uint8_t flags) {
  // Both bits are cleared first, so that a released key loses its flag.
  flags &= static_cast<std::uint8_t>(~(Keyboard::ctrl_flag | Keyboard::alt_flag));
  if ((modifiers & KMOD_CTRL) != 0) flags |= Keyboard::ctrl_flag;
  if ((modifiers & KMOD_ALT) != 0) flags |= Keyboard::alt_flag;
  return flags;
}

}  // namespace platform
