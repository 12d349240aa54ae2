// Which board evmsend talks to. The machine's I/O ports are touched only for a board that
// has been declared: a hardware loader (ONDARIA_BOARD_LOADER) or ONDARIA_BOARD=hardware.
// Otherwise the filter goes to the software board of ondaria's run (ONDARIA_BOARD_CHANNEL).
// ONDARIA_EVM_SIMULATE, for the tests, comes before everything.
#pragma once

#include <optional>
#include <string>

namespace evmsend {

inline constexpr const char* simulate_variable = "ONDARIA_EVM_SIMULATE";
inline constexpr const char* loader_variable = "ONDARIA_BOARD_LOADER";
inline constexpr const char* board_variable = "ONDARIA_BOARD";
inline constexpr const char* hardware_board = "hardware";

enum class board_route { simulated, hardware, software, none };

struct board_declaration {
  std::optional<std::string> simulate;  // ONDARIA_EVM_SIMULATE
  std::optional<std::string> loader;    // ONDARIA_BOARD_LOADER
  std::optional<std::string> board;     // ONDARIA_BOARD
  std::optional<std::string> channel;   // ONDARIA_BOARD_CHANNEL
};

// Empty values count as unset.
board_route choose_board(const board_declaration& declared);

// The environment's declaration.
board_declaration declared_board();

}  // namespace evmsend
