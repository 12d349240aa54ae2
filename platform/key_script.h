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

using script_event =
    std::variant<script_key, script_ctrl_alt, script_print_screen, script_dump_screen, script_dump_attrs>;

struct key_script {
  std::vector<script_event> events;
  std::string error;  // empty when the script is well formed; else "line N: ..."
};

key_script parse_key_script(std::string_view utf8);

}  // namespace platform
