/*
 * Sorts the arguments into program parameters and front-end options in one pass from left to
 * right, then checks how the options fit together. The first error ends the pass and skips the
 * later checks, so a caller must test error before it relies on the other fields. When an option
 * is repeated, the last one wins.
 */
#include "app/command_line.h"

namespace app {
namespace {

bool starts_with(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

std::optional<frontend_choice> frontend_named(const std::string& name) {
  if (name == "auto") return frontend_choice::automatic;
  if (name == "terminal") return frontend_choice::terminal;
  if (name == "window") return frontend_choice::window;
  if (name == "headless") return frontend_choice::headless;
  return std::nullopt;
}

}  // namespace

command_line parse_command_line(const std::vector<std::string>& args) {
  command_line line;
  for (const std::string& arg : args) {
    // A single dash does not make an option: "-x" goes to params like a plain word, and "-h" is
    // the one exception.
    if (!starts_with(arg, "--") && arg != "-h") {
      line.params.push_back(arg);
    } else if (arg == "--help" || arg == "-h") {
      line.help = true;
    } else if (arg == "--version") {
      line.version = true;
    } else if (starts_with(arg, "--frontend=")) {
      const auto choice = frontend_named(arg.substr(11));
      if (!choice) line.error = "unknown front-end in " + arg;
      else line.frontend = *choice;
    } else if (starts_with(arg, "--keys=") && arg.size() > 7) {
      line.keys_file = arg.substr(7);
    } else if (starts_with(arg, "--dump=") && arg.size() > 7) {
      line.dump_file = arg.substr(7);
    } else if (starts_with(arg, "--clock=")) {
      line.clock = platform::parse_clock(arg.substr(8));
      if (!line.clock) line.error = "bad clock in " + arg + " (YYYY-MM-DDTHH:MM:SS)";
    } else {
      // "--keys=" and "--dump=" with nothing after the equals sign also end here, because their
      // branches ask for more than 7 characters.
      line.error = "unknown option " + arg;
    }
    if (!line.error.empty()) break;
  }
  // A key script turns auto into headless, so this step must come before the test for headless
  // without a script.
  if (line.error.empty() && line.keys_file) {
    if (line.frontend == frontend_choice::automatic) line.frontend = frontend_choice::headless;
    else if (line.frontend != frontend_choice::headless) line.error = "--keys needs the headless front-end";
  }
  // main dereferences keys_file for the headless front-end without a test of its own and relies on
  // this check.
  if (line.error.empty() && line.frontend == frontend_choice::headless && !line.keys_file)
    line.error = "the headless front-end needs --keys=FILE";
  return line;
}

std::string usage_text() {
  return "usage: ondaria [PARAM...] [--frontend=auto|terminal|window|headless] [--keys=FILE]\n"
         "               [--dump=FILE] [--clock=YYYY-MM-DDTHH:MM:SS] [--help|-h] [--version]\n"
         "PARAM: /DEBUG, MONO, /GRAB (any case).\n"
         "--keys=FILE plays a key script (- for standard input) headless; screens go to --dump\n"
         "(standard output by default). In the terminal, F11 stands for Ctrl+Alt (about box) and\n"
         "F12 for Print Screen.\n";
}

}  // namespace app
