/*
 * Checks what a WindowKeyMapper makes of SDL key-downs and of the text SDL sends after them, and
 * how keyboard_flags_for merges Ctrl and Alt into a flag byte. A key-down answers at once for keys
 * that type no character and for Ctrl and Alt combinations, and gives nothing for plain
 * characters, which arrive through text() as code page 437 key words. The mapper remembers the
 * last key-down, because that decides whether the text after it is typed or dropped. Table cases
 * therefore build a new mapper each, so that no case inherits this state.
 */
#include "platform/window_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keyboard.h"

namespace platform {
namespace {

// Fills sym and scancode together, so that the two agree as in a real event whichever of them the
// mapper reads. SDL looks the scancode up in the current layout.
SDL_Keysym keysym(SDL_Keycode sym, std::uint16_t mod = KMOD_NONE) {
  SDL_Keysym key{};
  key.sym = sym;
  key.scancode = SDL_GetScancodeFromKey(sym);
  key.mod = mod;
  return key;
}

window_input key(key_word w) { return window_input::key(w); }

// An empty expected list means that the key-down gives no input at all, not that the case goes
// unchecked.
struct key_case {
  const char* what;
  SDL_Keycode sym;
  std::uint16_t mod;
  std::vector<window_input> expected;
};

// Ctrl with a letter keeps the letter's scan code in the high byte and puts its place in the
// alphabet in the low one: Ctrl+Z is 0x2C with 26. Shifted function keys count up from 84, those
// with Ctrl from 94 and with Alt from 104, so Ctrl+F10 is 94 + 9 = 103; F11 and F12 lie outside
// these runs.
TEST(WindowKeyMapper, KeyDownGivesThePcKeyWord) {
  // The modifier cases matter in both orders: the pressed key itself counts as held, so right Ctrl
  // with only Alt in mod already makes the Ctrl+Alt request. AltGr alone is not taken as Alt, or
  // the characters a layout puts there could not be typed.
  const std::vector<key_case> cases = {
      {"F1", SDLK_F1, KMOD_NONE, {key(extended_key(scan::f1))}},
      {"F10", SDLK_F10, KMOD_NONE, {key(extended_key(scan::f10))}},
      {"F11 is a key here", SDLK_F11, KMOD_NONE, {key(extended_key(scan::f11))}},
      {"F12", SDLK_F12, KMOD_NONE, {key(extended_key(scan::f12))}},
      {"Shift+F1", SDLK_F1, KMOD_LSHIFT, {key(extended_key(84))}},
      {"Ctrl+F10", SDLK_F10, KMOD_LCTRL, {key(extended_key(103))}},
      {"Alt+F4", SDLK_F4, KMOD_LALT, {key(extended_key(107))}},
      {"Shift+F12", SDLK_F12, KMOD_RSHIFT, {key(extended_key(136))}},
      {"Alt+F11", SDLK_F11, KMOD_LALT, {key(extended_key(139))}},
      {"Up", SDLK_UP, KMOD_NONE, {key(extended_key(scan::up))}},
      {"Shift does not change Down", SDLK_DOWN, KMOD_LSHIFT, {key(extended_key(scan::down))}},
      {"Ctrl+Left", SDLK_LEFT, KMOD_LCTRL, {key(extended_key(scan::ctrl_left))}},
      {"Ctrl+Right", SDLK_RIGHT, KMOD_RCTRL, {key(extended_key(scan::ctrl_right))}},
      {"Ctrl+Home", SDLK_HOME, KMOD_LCTRL, {key(extended_key(119))}},
      {"Ctrl+PgDn", SDLK_PAGEDOWN, KMOD_LCTRL, {key(extended_key(118))}},
      {"End", SDLK_END, KMOD_NONE, {key(extended_key(scan::end))}},
      {"PgUp", SDLK_PAGEUP, KMOD_NONE, {key(extended_key(scan::page_up))}},
      {"Ins", SDLK_INSERT, KMOD_NONE, {key(extended_key(scan::insert))}},
      {"Del", SDLK_DELETE, KMOD_NONE, {key(extended_key(scan::del))}},
      {"keypad 8, Num Lock off", SDLK_KP_8, KMOD_NONE, {key(extended_key(scan::up))}},
      {"keypad . , Num Lock off", SDLK_KP_PERIOD, KMOD_NONE, {key(extended_key(scan::del))}},
      {"keypad 8, Num Lock on: a digit, typed as text", SDLK_KP_8, KMOD_NUM, {}},
      {"Enter", SDLK_RETURN, KMOD_NONE, {key(keys::enter)}},
      {"keypad Enter", SDLK_KP_ENTER, KMOD_NUM, {key(keys::enter)}},
      {"Ctrl+Enter is line feed", SDLK_RETURN, KMOD_LCTRL, {key(make_key(0x1C, 10))}},
      {"Esc", SDLK_ESCAPE, KMOD_NONE, {key(keys::escape)}},
      {"Tab", SDLK_TAB, KMOD_NONE, {key(keys::tab)}},
      {"Shift+Tab", SDLK_TAB, KMOD_LSHIFT, {key(extended_key(0x0F))}},
      {"Backspace", SDLK_BACKSPACE, KMOD_NONE, {key(keys::backspace)}},
      {"Ctrl+A", SDLK_a, KMOD_LCTRL, {key(make_key(0x1E, 1))}},
      {"Ctrl+Z", SDLK_z, KMOD_RCTRL, {key(make_key(0x2C, 26))}},
      {"Ctrl+Shift+C", SDLK_c, KMOD_LCTRL | KMOD_LSHIFT, {key(make_key(0x2E, 3))}},
      {"Alt+G", SDLK_g, KMOD_LALT, {key(*alt_letter_key('G'))}},
      {"Alt+Shift+G is Alt+G", SDLK_g, KMOD_LALT | KMOD_LSHIFT, {key(*alt_letter_key('G'))}},
      {"Alt+1", SDLK_1, KMOD_LALT, {key(extended_key(120))}},
      {"Alt+=", SDLK_EQUALS, KMOD_LALT, {key(extended_key(131))}},
      {"AltGr+2 types what the layout puts there", SDLK_2, KMOD_RALT, {}},
      {"a plain letter comes as text", SDLK_a, KMOD_NONE, {}},
      {"Shift alone", SDLK_LSHIFT, KMOD_LSHIFT, {}},
      {"Ctrl alone", SDLK_LCTRL, KMOD_LCTRL, {}},
      {"Alt alone", SDLK_LALT, KMOD_LALT, {}},
      {"Ctrl, then Alt", SDLK_LALT, KMOD_LCTRL | KMOD_LALT, {window_input::ctrl_alt()}},
      {"Alt, then Ctrl (mod not yet updated)", SDLK_RCTRL, KMOD_LALT, {window_input::ctrl_alt()}},
      {"Ctrl with AltGr", SDLK_RALT, KMOD_LCTRL | KMOD_RALT, {window_input::ctrl_alt()}},
      {"Ctrl+Alt+Del is the PC's own", SDLK_DELETE, KMOD_LCTRL | KMOD_LALT, {}},
      {"Ctrl+Alt+letter", SDLK_q, KMOD_LCTRL | KMOD_LALT, {}},
      {"Print Screen", SDLK_PRINTSCREEN, KMOD_NONE, {window_input::print_screen()}},
      {"Shift+Print Screen", SDLK_PRINTSCREEN, KMOD_LSHIFT, {window_input::print_screen()}},
  };
  for (const key_case& c : cases) {
    WindowKeyMapper mapper;
    EXPECT_EQ(mapper.key_down(keysym(c.sym, c.mod), false), c.expected) << c.what;
  }
}

// The second argument of key_down is the repeat flag. A held arrow goes on giving its word, while
// a request such as Print Screen is made on the first press alone.
TEST(WindowKeyMapper, HeldKeysRepeatButRequestsDoNot) {
  WindowKeyMapper mapper;
  EXPECT_EQ(mapper.key_down(keysym(SDLK_DOWN), true),
            std::vector{key(extended_key(scan::down))});
  EXPECT_TRUE(mapper.key_down(keysym(SDLK_PRINTSCREEN), true).empty());
  // With the flag false this same event gives the Ctrl+Alt request, so the empty answer is due to
  // the repeat alone.
  EXPECT_TRUE(mapper.key_down(keysym(SDLK_LALT, KMOD_LCTRL | KMOD_LALT), true).empty());
}

struct text_case {
  const char* utf8;
  std::vector<window_input> expected;
};

// The high byte is a scan code where the character has a key and 0 where it has none, as for ñ.
// Upper and lower case share the scan code, so 'a' and 'A' differ in the low byte only. One string
// may hold several characters, which give their words in order.
TEST(WindowKeyMapper, TextIsTypedInCodePage437) {
  const std::vector<text_case> cases = {
      {"a", {key(make_key(0x1E, 'a'))}},
      {"A", {key(make_key(0x1E, 'A'))}},
      {" ", {key(keys::space)}},
      {"@", {key(make_key(0x03, '@'))}},
      {"ñ", {key(make_key(0, 0xA4))}},
      {"Ñá", {key(make_key(0, 0xA5)), key(make_key(0, 0xA0))}},
      {"µ", {key(make_key(0, 0xE6))}},
      {"€", {key(make_key(0x35, '?'))}},  // no code page 437 form: shown as '?'
      {"", {}},
  };
  for (const text_case& c : cases) {
    WindowKeyMapper mapper;
    EXPECT_EQ(mapper.text(c.utf8), c.expected) << c.utf8;
  }
}

// Whether the text that follows a key-down is typed: (key, text) pairs as SDL sends them.
struct sequence_case {
  // The expected words are those of text() alone; what key_down returned is not compared here.
  const char* what;
  SDL_Keycode sym;
  std::uint16_t mod;
  const char* text;
  std::vector<window_input> typed;
};

// Alt+G has already given its word at the key-down, so typing the "g" as well would enter it
// twice. AltGr+2 gave nothing then, so its "@" has to come through.
TEST(WindowKeyMapper, TextOfACtrlOrAltKeyIsNotTypedAgain) {
  const std::vector<sequence_case> cases = {
      {"plain letter", SDLK_g, KMOD_NONE, "g", {key(make_key(0x22, 'g'))}},
      {"Alt+G", SDLK_g, KMOD_LALT, "g", {}},
      {"Ctrl+Alt+Q", SDLK_q, KMOD_LCTRL | KMOD_LALT, "q", {}},
      {"AltGr+2", SDLK_2, KMOD_RALT, "@", {key(make_key(0x03, '@'))}},
      {"Shift+2", SDLK_2, KMOD_LSHIFT, "@", {key(make_key(0x03, '@'))}},
  };
  for (const sequence_case& c : cases) {
    WindowKeyMapper mapper;
    // The result is ignored: the call is made for what the mapper remembers from it.
    mapper.key_down(keysym(c.sym, c.mod), false);
    EXPECT_EQ(mapper.text(c.text), c.typed) << c.what;
  }
  // Only the text of that key is dropped: the next key types again.
  WindowKeyMapper mapper;
  mapper.key_down(keysym(SDLK_g, KMOD_LALT), false);
  mapper.text("g");
  mapper.key_down(keysym(SDLK_h), false);
  EXPECT_EQ(mapper.text("h"), std::vector{key(make_key(0x23, 'h'))});
}

// Both flags are set or cleared from mod, whatever they were before. With no modifier held, Ctrl,
// Alt and 0x01 together become 0x01; Shift leaves 0x40 as it is.
TEST(WindowKeyboardFlags, FollowCtrlAndAltAndKeepTheOtherBits) {
  struct flag_case {
    std::uint16_t mod;
    std::uint8_t before, after;
  };
  const std::vector<flag_case> cases = {
      {KMOD_NONE, 0x00, 0x00},
      {KMOD_LCTRL, 0x00, Keyboard::ctrl_flag},
      {KMOD_RALT, 0x00, Keyboard::alt_flag},
      {KMOD_LCTRL | KMOD_LALT, 0x00, Keyboard::ctrl_flag | Keyboard::alt_flag},
      {KMOD_NONE, Keyboard::ctrl_flag | Keyboard::alt_flag | 0x01, 0x01},
      {KMOD_LSHIFT, 0x40, 0x40},
  };
  // The flag byte is widened to int for the message, since a stream prints an 8-bit integer as a
  // character.
  for (const flag_case& c : cases)
    EXPECT_EQ(keyboard_flags_for(c.mod, c.before), c.after) << c.mod << " " << int{c.before};
}

}  // namespace
}  // namespace platform
