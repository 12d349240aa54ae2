// One run of evmsend, from its environment to its exit status, on a given host port.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "evmsend/evm_protocol.h"
#include "evmsend/host_port.h"

namespace evmsend {

// Exit statuses. 0, 1 and 255 are the sender's of old; the others stand for failures it
// could not meet (it read ondaria's memory, and it waited for ever).
inline constexpr int status_sent = 0;
inline constexpr int status_invalid_base = 1;
inline constexpr int status_no_filter = 2;
inline constexpr int status_no_port = 3;
inline constexpr int status_board_stopped = 4;
inline constexpr int status_frame_refused = 5;  // the software board refused the frame
inline constexpr int status_not_ready = 255;

struct sender_environment {
  std::optional<std::string> d_options;
  std::optional<std::string> block_path;
  // The port at the chosen base; nothing, with the reason, when it cannot be had.
  std::function<std::unique_ptr<HostPort>(std::uint16_t iobase, std::string& reason)> open_port;
  seconds_clock seconds;
};

// get_iobase, the published record, init_evm and SendFilter; messages go to out, with what
// the board answered to the frame where it can answer.
int run_sender(const sender_environment& environment, std::ostream& out);

}  // namespace evmsend
