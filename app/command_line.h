// The command line: the program's own parameters (/DEBUG, MONO, /GRAB) and the front-end's
// options, which begin with "--".
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"

namespace app {

enum class frontend_choice { automatic, terminal, window, headless };

struct command_line {
  std::vector<std::string> params;  // as typed, in order
  frontend_choice frontend = frontend_choice::automatic;
  std::optional<std::string> keys_file;  // "-" is standard input
  std::optional<std::string> dump_file;
  std::optional<platform::clock_instant> clock;
  bool help = false;
  bool version = false;
  std::string error;  // empty when the line is valid
};

command_line parse_command_line(const std::vector<std::string>& args);

std::string usage_text();

}  // namespace app
