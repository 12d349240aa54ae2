/*
 * Imitates the board as a small state machine driven by port accesses. A nonzero command byte
 * opens a command, each data word then waits until a poll marks it taken, and the done control
 * clears both flags for the next word; a 0 command byte closes the command. Accesses that match no
 * port of the right width are recorded and otherwise ignored.
 */
#include "evmsend/simulated_board.h"

namespace evmsend {

void SimulatedBoard::write_word(std::uint16_t port, std::uint16_t value) {
  if (port == iobase_ + control_port) {
    if (value == control_poll) {
      ++polls_;
      // The waiting word is already in words here, so words_taken = 2 lets the first two be taken
      // and leaves the third unanswered.
      const bool may_take = behaviour_.words_taken < 0 ||
                            static_cast<int>(words.size()) <= behaviour_.words_taken;
      if (word_pending_ && may_take) word_taken_ = true;
    } else if (value == control_word_done) {
      word_pending_ = false;
      word_taken_ = false;
    } else if (value == control_leave_reset) {
      left_reset = ready();
    }
  } else if (port == iobase_ + data_port) {
    if (command_ != 0) {
      words.push_back(value);
      word_pending_ = true;
      word_taken_ = false;
    } else {
      stray_words.push_back(value);
    }
  } else {
    unknown_ports.push_back(port);
  }
}

std::uint16_t SimulatedBoard::read_word(std::uint16_t port) {
  if (port != iobase_ + status_port) {
    unknown_ports.push_back(port);
    return 0;
  }
  std::uint16_t status = 0;
  if (ready()) status |= status_ready;
  if (word_taken_) status |= status_word_taken;
  return status;
}

void SimulatedBoard::write_byte(std::uint16_t port, std::uint8_t value) {
  if (port != iobase_ + command_port) {
    unknown_ports.push_back(port);
    return;
  }
  if (value != 0) {
    commands.push_back(value);
  } else if (command_ != 0) {
    ++commands_ended;
  }
  command_ = value;
}

std::uint8_t SimulatedBoard::read_byte(std::uint16_t port) {
  if (port != iobase_ + command_port) {
    unknown_ports.push_back(port);
    return 0;
  }
  if (behaviour_.command_port_busy) return 0xFF;
  return behaviour_.echoes_commands ? command_ : 0;
}

}  // namespace evmsend
