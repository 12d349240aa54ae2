// A board behind the host port for the tests: it answers the start-up poll, echoes commands,
// takes data words, and records what it was sent. Its faults are chosen by the test.
#pragma once

#include <cstdint>
#include <vector>

#include "evmsend/host_port.h"

namespace evmsend {

struct board_behaviour {
  int polls_until_ready = 1;    // poll requests before the ready bit shows; < 0 never
  bool echoes_commands = true;  // false: the command port keeps reading 0
  bool command_port_busy = false;  // the command port never reads 0
  int words_taken = -1;         // words taken before the board stops answering; < 0 all
};

class SimulatedBoard final : public HostPort {
 public:
  explicit SimulatedBoard(std::uint16_t iobase, board_behaviour behaviour = {})
      : iobase_(iobase), behaviour_(behaviour) {}

  void write_word(std::uint16_t port, std::uint16_t value) override;
  std::uint16_t read_word(std::uint16_t port) override;
  void write_byte(std::uint16_t port, std::uint8_t value) override;
  std::uint8_t read_byte(std::uint16_t port) override;

  // What the board saw.
  std::vector<std::uint8_t> commands;   // every command byte other than 0, in order
  std::vector<std::uint16_t> words;     // the data words sent while a command was on
  std::vector<std::uint16_t> stray_words;  // data words outside a command (the 0 after start-up)
  int commands_ended = 0;               // 0 written to the command port after a command
  bool left_reset = false;              // control 2 came after the board was ready
  // A command byte other than 0 was written last to the command port.
  bool command_pending() const { return command_ != 0; }
  // Ports outside the host port's four, or accesses of the wrong width.
  std::vector<std::uint16_t> unknown_ports;

 private:
  bool ready() const { return behaviour_.polls_until_ready >= 0 && polls_ >= behaviour_.polls_until_ready; }

  std::uint16_t iobase_;
  board_behaviour behaviour_;
  int polls_ = 0;
  std::uint8_t command_ = 0;
  bool word_pending_ = false;
  bool word_taken_ = false;
};

}  // namespace evmsend
