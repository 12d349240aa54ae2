// ondaria: the laboratory. Picks the front-end from the command line, then runs the program.
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string_view>

#include "app/command_line.h"
#include "app/ondaria.h"
#include "app/title_line.h"
#include "common/cp437.h"
#include "platform/curses_session.h"
#include "platform/headless_frontend.h"
#include "platform/key_script.h"
#include "platform/terminal_frontend.h"
#include "platform/window_frontend.h"
#include "ui/screen_text.h"

namespace {

constexpr int usage_error = 2;

bool read_whole(const std::string& path, std::string& text) {
  if (path == "-") {
    text.assign(std::istreambuf_iterator<char>(std::cin), {});
    return true;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  text.assign(std::istreambuf_iterator<char>(in), {});
  return true;
}

// The title line keeps its colours where standard output is a terminal that shows them.
bool colours_shown_on_standard_output() {
  const char* term = std::getenv("TERM");
  return isatty(STDOUT_FILENO) && term != nullptr && std::string_view(term) != "dumb";
}

}  // namespace

int main(int argc, char** argv) {
  const app::command_line line = app::parse_command_line(std::vector<std::string>(argv + 1, argv + argc));
  if (!line.error.empty()) {
    std::cerr << "ondaria: " << line.error << "\n" << app::usage_text();
    return usage_error;
  }
  if (line.help) {
    std::cout << app::usage_text();
    return 0;
  }
  if (line.version) {
    std::cout << "ONDARIA 3.20f\n";
    return 0;
  }

  app::Ondaria app;
  for (const std::string& param : line.params) app.command_line_text += ui::fold_upper(param) + " ";
  if (line.clock) app.machine.clock = platform::Clock(*line.clock);

  std::unique_ptr<platform::Frontend> frontend;
  std::ofstream dump_file;
  if (line.frontend == app::frontend_choice::headless) {
    std::string text;
    if (!read_whole(*line.keys_file, text)) {
      std::cerr << "ondaria: cannot read key script " << *line.keys_file << "\n";
      return usage_error;
    }
    platform::key_script script = platform::parse_key_script(text);
    if (!script.error.empty()) {
      std::cerr << "ondaria: " << *line.keys_file << ": " << script.error << "\n";
      return usage_error;
    }
    std::ostream* dump = &std::cout;
    if (line.dump_file) {
      dump_file.open(*line.dump_file, std::ios::binary | std::ios::trunc);
      if (!dump_file) {
        std::cerr << "ondaria: cannot write dump file " << *line.dump_file << "\n";
        return usage_error;
      }
      dump = &dump_file;
    }
    frontend = std::make_unique<platform::HeadlessFrontend>(app.machine, std::move(script), *dump);
  } else if (line.frontend == app::frontend_choice::window) {
    frontend = platform::make_window_frontend(app.machine);
    if (!frontend) {
      std::cerr << "ondaria: cannot open a window (is there a graphical display?)\n";
      return usage_error;
    }
  } else {
    // auto: a window where a graphical display is there, the terminal otherwise.
    if (line.frontend == app::frontend_choice::automatic &&
        (std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr))
      frontend = platform::make_window_frontend(app.machine);
    if (!frontend) {
      if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        std::cerr << "ondaria: standard input and output must be a terminal (or use --keys=FILE)\n";
        return usage_error;
      }
      if (const std::string refusal = platform::CursesSession::refusal("", STDOUT_FILENO); !refusal.empty()) {
        std::cerr << "ondaria: " << refusal << " (or use --frontend=window)\n";
        return usage_error;
      }
      frontend = platform::make_terminal_frontend(app.machine);
      if (!frontend) {
        std::cerr << "ondaria: cannot start the terminal front-end\n";
        return usage_error;
      }
    }
  }
  app.machine.attach(frontend.get());
  // A child program of the board commands gets the terminal; headless, it must keep off the
  // key script and the dumps.
  app.batch.release_console = [&frontend] { frontend->suspend(); };
  app.batch.retake_console = [&frontend] { frontend->resume(); };
  app.batch.keep_standard_streams = line.frontend == app::frontend_choice::headless;
  // The software board of the run ends with the program, however the program ends.
  app.batch.software_board = std::make_shared<board::software_board_session>();
  app.machine.exit_handler = [board = app.batch.software_board](int) { board->stop(); };
  const int code = app::run(app);
  if (line.frontend != app::frontend_choice::headless) {
    // The title line the program leaves on the screen, shown on the terminal it gives back.
    frontend->shutdown();
    std::cout << app::title_line_text(app.machine.screen, colours_shown_on_standard_output()) << "\n\n";
  }
  app.machine.end_program(code);
}
