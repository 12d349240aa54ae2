// The software board of one run of ondaria, seen from ondaria: the private folder of its
// channel, made at the first board command (mode 0700 under $XDG_RUNTIME_DIR, else $TMPDIR,
// else /tmp), and the board's end with the program's. APL.BAT's children learn the folder
// and this program's process id from their environment (ONDARIA_BOARD_CHANNEL,
// ONDARIA_BOARD_OWNER); the board, which they start, watches this process and ends with it.
//
// The program becomes a child subreaper, so a board left running by the batch becomes its
// child: stop() asks it to end, waits for it (a board that does not end within
// stop_wait_ms is killed) and reaps it, so that no board process outlives the program.
#pragma once

#include <string>
#include <vector>

namespace board {

inline constexpr int stop_wait_ms = 3000;

class software_board_session {
 public:
  software_board_session() = default;
  ~software_board_session() { stop(); }
  software_board_session(const software_board_session&) = delete;
  software_board_session& operator=(const software_board_session&) = delete;

  // The entries for a child's environment ("NAME=value"); the folder is made at the first
  // call. None when it cannot be made (the batch then finds no software board).
  std::vector<std::string> environment_entries();
  // Ends the board, if one runs, and removes the folder. Safe to call again.
  void stop();

  const std::string& folder() const { return folder_; }

 private:
  std::string folder_;
};

}  // namespace board
