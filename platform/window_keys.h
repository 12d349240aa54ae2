// What SDL's keyboard events mean on the PC keyboard. Plain characters come from text input
// (UTF-8, so the user's own layout, dead keys and compositions work) turned into code page
// 437; everything a character cannot say (function and editing keys, Ctrl and Alt forms)
// comes from the key-down events.
//
// The left Alt key is the PC's Alt; the right one is AltGr and types what the layout puts on
// it (the @ and \ of a Spanish keyboard). Ctrl and Alt (either) down together raise the
// Ctrl+Alt request; Print Screen raises its request.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/terminal_key_map.h"

namespace platform {

// The same records the terminal front-end delivers: a key word or one of the two requests.
using window_input = terminal_input;

class WindowKeyMapper {
 public:
  // A key went down (repeat: the key is being held). Requests are raised once per press.
  std::vector<window_input> key_down(const SDL_Keysym& key, bool repeat);
  // Text typed. Text that a key-down already delivered as a Ctrl or Alt key is dropped.
  std::vector<window_input> text(const char* utf8);

 private:
  // The last key-down was taken as a key of its own: its text, if any follows, is not typed.
  bool drop_text_ = false;
};

// The BIOS keyboard flags (Ctrl, Alt) of SDL's modifier state, other flag bits kept.
std::uint8_t keyboard_flags_for(std::uint16_t modifiers, std::uint8_t flags);

}  // namespace platform
