// The host port of the software board: every port access goes over the board's channel
// (board_channel.h) instead of the processor's I/O instructions, so the handshake is the
// same word for word.
#pragma once

#include <memory>
#include <string>

#include "evmsend/host_port.h"

namespace evmsend {

// Connects to the software board in folder; nothing, with the reason, when it cannot.
std::unique_ptr<HostPort> open_channel_port(const std::string& folder, std::uint16_t iobase, std::string& reason);

}  // namespace evmsend
