// The software board's resident process: it listens on the channel of ondaria's run, runs
// the program it was last given on the sound card, takes filter frames through its host
// port, and writes what it plays to the WAV file. It ends on STOP, on SIGTERM, SIGINT or
// SIGHUP, or when its owner (the ondaria of the run) has ended, whichever comes first: it
// watches the owner through a pidfd (kill() polling where there is none), and once it is the
// owner's child it also takes SIGTERM as its parent-death signal.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "softboard/board_requests.h"
#include "softboard/sound_card.h"
#include "softboard/wav_file.h"

namespace softboard {

struct resident_setup {
  std::string folder;                 // the channel's private folder
  pid_t owner = 0;                    // ondaria
  std::optional<std::string> wav;     // ONDARIA_BOARD_WAV
};

class resident_board {
 public:
  explicit resident_board(resident_setup setup) : setup_(std::move(setup)) {}
  ~resident_board();
  resident_board(const resident_board&) = delete;
  resident_board& operator=(const resident_board&) = delete;

  // Watches the owner, binds the channel's socket and writes the pid file. False, with the
  // reason, when any of it fails. Pre: SIGTERM, SIGINT and SIGHUP are blocked (see run).
  bool listen(std::string& reason);
  // Serves until the board ends; the signals above end it through a signalfd.
  void run();

  // One control request; the answer for the client (board_channel.h's form).
  std::string serve(const board_request& request);

 private:
  enum class loaded { nothing, player, filter, demonstration };

  void serve_connection(int fd);
  void serve_host_port(int fd);
  std::string take_frame(const std::vector<std::uint16_t>& words);
  bool play(std::unique_ptr<board_program> program, double rate_hz, double cutoff_hz, std::string& reason);
  std::string play_samples(const board_request& request);
  std::string load_filter_program();
  std::string play_demonstration(int k);
  std::string sound_note() const;
  // Changes the running program with the callback held off, so that the WAV file starts
  // afresh exactly where the change is heard.
  template <class Change>
  bool switch_running(Change change, std::string& reason) {
    bool opened = true;
    sound_.with_program([&](board_program& program) {
      save_played();
      opened = !setup_.wav || wav_.open(*setup_.wav, sound_.rate(), reason);
      change(program);
    });
    return opened;
  }
  void save_played();
  bool owner_gone() const;

  resident_setup setup_;
  int listener_ = -1, owner_watch_ = -1, signals_ = -1;
  bool stopping_ = false;
  bool death_signal_set_ = false;
  loaded loaded_ = loaded::nothing;
  std::string verdict_;
  sound_card sound_;
  wav_file wav_;
  std::vector<float> drain_ = std::vector<float>(4096);
};

}  // namespace softboard
