/*
 * Picks the board from four environment variables: declared_board reads them and choose_board
 * ranks them without touching the environment.
 */
#include "evmsend/board_route.h"

#include "evmsend/board_channel.h"
#include "platform/dos_system.h"

namespace evmsend {
namespace {

bool given(const std::optional<std::string>& value) { return value && !value->empty(); }

}  // namespace

board_route choose_board(const board_declaration& declared) {
  if (given(declared.simulate)) return board_route::simulated;
  // Any text in loader is enough, but board must be exactly "hardware"; with another value the
  // channel is tried next.
  if (given(declared.loader) || (declared.board && *declared.board == hardware_board)) return board_route::hardware;
  if (given(declared.channel)) return board_route::software;
  return board_route::none;
}

board_declaration declared_board() {
  return {platform::environment_variable(simulate_variable), platform::environment_variable(loader_variable),
          platform::environment_variable(board_variable), platform::environment_variable(channel_variable)};
}

}  // namespace evmsend
