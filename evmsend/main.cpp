// evmsend: sends the filter that ondaria published to the board (APL.BAT runs it for FIL and
// COEFS). No arguments. D_OPTIONS may name the board's I/O base ("-P280").
//
// The board is the one board_route.h chooses: the real one through the I/O ports only when
// declared, else the software board of ondaria's run. ONDARIA_EVM_SIMULATE=FILE replaces the
// board by the simulated one and writes what it was sent to FILE: the command bytes in
// hexadecimal on one line, then one data word a line in four hexadecimal digits.
#include <ctime>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <optional>

#include "evmsend/board_channel.h"
#include "evmsend/board_route.h"
#include "evmsend/channel_port.h"
#include "evmsend/io_port.h"
#include "evmsend/published_record.h"
#include "evmsend/sender.h"
#include "evmsend/simulated_board.h"
#include "platform/dos_system.h"

namespace {

void write_board_log(const evmsend::SimulatedBoard& board, const std::string& path) {
  std::ofstream log(path, std::ios::trunc);
  log << std::hex << std::uppercase << std::setfill('0');
  for (std::size_t k = 0; k < board.commands.size(); ++k)
    log << (k == 0 ? "" : " ") << std::setw(2) << static_cast<unsigned>(board.commands[k]);
  log << '\n';
  for (const std::uint16_t word : board.words) log << std::setw(4) << word << '\n';
}

}  // namespace

int main() {
  const evmsend::board_declaration declared = evmsend::declared_board();
  const evmsend::board_route route = evmsend::choose_board(declared);
  std::optional<evmsend::SimulatedBoard> simulated;

  evmsend::sender_environment environment;
  environment.d_options = platform::environment_variable("D_OPTIONS");
  environment.block_path = platform::environment_variable(evmsend::published_block_variable);
  environment.seconds = [] { return static_cast<std::int64_t>(std::time(nullptr)); };
  environment.open_port = [&](std::uint16_t iobase, std::string& reason) -> std::unique_ptr<evmsend::HostPort> {
    switch (route) {
      case evmsend::board_route::simulated:
        simulated.emplace(iobase);
        return std::make_unique<evmsend::port_reference>(*simulated);
      case evmsend::board_route::hardware:
        return evmsend::open_io_port(reason);
      case evmsend::board_route::software:
        return evmsend::open_channel_port(*declared.channel, iobase, reason);
      case evmsend::board_route::none:
        break;
    }
    reason = std::string("No board to send the filter to: no software board runs (") + evmsend::channel_variable +
             " is not set) and no real board was declared (" + evmsend::loader_variable + " or " +
             evmsend::board_variable + "=" + evmsend::hardware_board + ").";
    return nullptr;
  };
  const int status = evmsend::run_sender(environment, std::cout);
  if (simulated) write_board_log(*simulated, *declared.simulate);
  return status;
}
