// Running the batch file APL.BAT (a shell script shipped beside the program) with its one
// argument through the command interpreter: $COMSPEC when set, else /bin/sh. The child is
// started from an argument vector (interpreter, batch file, argument), never from a command
// line; its environment is the program's, with ONDARIA_BOARD_BLOCK naming the published
// block or, when nothing is published, removed.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/software_board_session.h"
#include "platform/dos_error.h"

namespace board {

// The arguments of APL.BAT.
inline constexpr std::string_view batch_gen = "GEN";      // load the sample player, play
inline constexpr std::string_view batch_seq = "SEQ";      // play with the player loaded
inline constexpr std::string_view batch_fil = "FIL";      // load the filter program, send
inline constexpr std::string_view batch_coefs = "COEFS";  // send to the loaded filter program
std::string demonstration_argument(int k);                // "DEMO1".."DEMO6"

// What the batch runs with. Whatever is left empty is found when the batch runs.
struct batch_setup {
  std::optional<std::string> comspec;  // empty: $COMSPEC, else /bin/sh
  std::string batch_file;              // empty: APL.BAT beside the running program
  std::optional<std::vector<std::string>> environment;  // NAME=value; empty: the program's
  // Around the child: the front-end gives the terminal away and takes it back (nothing
  // for front-ends that do not share the terminal with the child).
  std::function<void()> release_console;
  std::function<void()> retake_console;
  // The child reads /dev/null and writes to standard error: for the headless front-end,
  // whose key script and screen dumps may be standard input and output.
  bool keep_standard_streams = false;
  // The software board of the run, whose channel the child's environment names; none: the
  // child learns of no software board.
  std::shared_ptr<software_board_session> software_board;
};

struct child_command {
  std::string program;                   // see program_path
  std::vector<std::string> arguments;    // [0] is the program
  std::vector<std::string> environment;
  bool keep_standard_streams = false;
};

// Where program is run from: itself when it is an absolute path; without a "/", the first
// executable file of that name in the absolute folders of the PATH that environment holds
// (NAME=value entries; /bin:/usr/bin when it holds none). Relative paths and relative or
// empty PATH entries (the current folder) are never used: nothing when nothing is left.
std::optional<std::string> program_path(const std::string& program, const std::vector<std::string>& environment);

// block_path: the published block, or nothing.
child_command batch_command(const batch_setup& setup, std::string_view argument,
                            const std::string* block_path);

// Starts the child and waits for it, with SIGINT and SIGQUIT ignored meanwhile (the child
// gets their default actions, and Ctrl+C on the terminal ends it, not the program). Returns
// the DOS code of the start: 0 once the child ran, whatever its exit status; 2 when the
// interpreter does not exist (or program_path finds none), 5 when it may not be run, 11 when it is no program, 8 when
// memory is short.
platform::dos_code run_child(const child_command& command);

// batch_command and run_child, with the console given to the child meanwhile.
platform::dos_code run_batch(const batch_setup& setup, std::string_view argument,
                             const std::string* block_path);

}  // namespace board
