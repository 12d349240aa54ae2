// Key scripts: UTF-8 text typed as keys, with <Name> for special keys and directives that
// dump the screen. Lines beginning with '#' are comments; line ends are not keys.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/bios_keys.h"

namespace platform {

struct script_key {
  key_word word;
};
struct script_ctrl_alt {};
struct script_print_screen {};
struct script_dump_screen {};
struct script_dump_attrs {};
// <png=FILE>: what is displayed, as a PNG. The name is kept as written (relative names are
// taken from the current directory) and cannot contain '>'.
struct script_png {
  std::string file;
};

// <wait=MS>: the script pauses that many milliseconds while the program goes on.
struct script_wait {
  unsigned milliseconds;
};
inline constexpr unsigned longest_script_wait_ms = 600000;

using script_event = std::variant<script_key, script_ctrl_alt, script_print_screen, script_dump_screen,
                                  script_dump_attrs, script_png, script_wait>;

struct key_script {
  std::vector<script_event> events;
  std::string error;  // empty when the script is well formed; else "line N: ..."
};

key_script parse_key_script(std::string_view utf8);

}  // namespace platform
