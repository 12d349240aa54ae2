// softboard: the evaluation board and its analog interface in software, on the sound card.
// APL.BAT runs it with its own argument when no hardware loader is set:
//
//   softboard GEN|SEQ|FIL|COEFS|DEMO1..DEMO6
//
// It hands the request to the resident board of ondaria's run (starting it when there is
// none) and prints the board's answer. The run's channel and owner come from ondaria
// (ONDARIA_BOARD_CHANNEL, ONDARIA_BOARD_OWNER); GEN and SEQ play the block that
// ONDARIA_BOARD_BLOCK names; ONDARIA_BOARD_WAV, when set, gets what the board plays.
// Exit status: 0 done, 1 refused (the message says why), 2 wrong use.
#include <cstdlib>
#include <iostream>
#include <string>

#include "board/board_settings.h"
#include "evmsend/board_channel.h"
#include "evmsend/private_file.h"
#include "evmsend/published_record.h"
#include "softboard/launcher.h"
#include "softboard/sample_block.h"
#include "softboard/wav_file.h"

namespace {

constexpr int status_done = 0, status_refused = 1, status_usage = 2;

std::optional<std::string> variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

int refuse(const std::string& why) {
  std::cout << "Software board: " << why << '\n';
  return status_refused;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<softboard::board_request> request =
      argc == 2 ? softboard::parse_request_name(argv[1]) : std::nullopt;
  if (!request || request->kind == softboard::request_kind::stop) {
    std::cerr << "usage: softboard GEN|SEQ|FIL|COEFS|DEMO1..DEMO6 (run by APL.BAT)\n";
    return status_usage;
  }
  softboard::resident_setup setup;
  const auto folder = variable(evmsend::channel_variable);
  const auto owner = variable(evmsend::owner_variable);
  if (!folder || !owner) {
    std::cerr << "softboard: no board channel (" << evmsend::channel_variable << ", " << evmsend::owner_variable
              << "): the software board runs for ondaria, through APL.BAT\n";
    return status_usage;
  }
  setup.folder = *folder;
  setup.owner = static_cast<pid_t>(std::strtol(owner->c_str(), nullptr, 10));
  setup.wav = variable(softboard::wav_variable);

  std::string block;
  if (softboard::needs_block(request->kind)) {
    std::string reason;
    const auto path = variable(evmsend::published_block_variable);
    if (!path) return refuse("no sample block was published. Nothing is played.");
    const auto bytes = evmsend::read_private_file(*path, sizeof(board::board_block), "sample block", reason);
    if (!bytes) return refuse(reason + " Nothing is played.");
    block.assign(bytes->begin(), bytes->end());
    if (!softboard::read_sample_block(block, reason)) return refuse(reason + " Nothing is played.");
  }
  const std::string answer = softboard::ask_board(setup, softboard::encode_request(argv[1], block));
  std::cout << evmsend::answer_text(answer) << '\n';
  return evmsend::is_accepted(answer) ? status_done : status_refused;
}
