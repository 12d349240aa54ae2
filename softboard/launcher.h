// APL.BAT's side of the software board: one request to the board of ondaria's run, which is
// started first when none answers on the channel. The board is started as a process of its
// own session (off the terminal's signals), with its standard streams on /dev/null; it tells
// its starter whether it could listen before the starter goes on.
#pragma once

#include <string>

#include "softboard/resident_board.h"

namespace softboard {

// The board's answer (board_channel.h's form), or a refusal saying why there is none.
std::string ask_board(const resident_setup& setup, const std::string& message);

}  // namespace softboard
