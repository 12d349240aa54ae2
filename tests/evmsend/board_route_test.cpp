// Which board the sender talks to: the I/O ports only for a declared real board.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "evmsend/board_route.h"
#include "evmsend/sender.h"

namespace {

using namespace evmsend;

// The rows fix an order of choice: a simulated board wins over a loader, a loader or the exact
// setting "hardware" wins over a channel, and a channel by itself gives the software board. With
// "HARDWARE" and channel "/c" the exact match fails, so the choice falls through to the channel
// and gives software.
TEST(BoardRoute, RealPortsOnlyForADeclaredBoard) {
  struct row {
    board_declaration declared;
    board_route route;
    const char* what;
  };
  const row rows[] = {
      {{}, board_route::none, "nothing declared, no software board"},
      {{.channel = "/run/user/0/ondaria-softboard-x"}, board_route::software, "the software board of the run"},
      {{.loader = "/opt/evm/load", .channel = "/c"}, board_route::hardware, "a hardware loader"},
      {{.board = "hardware", .channel = "/c"}, board_route::hardware, "ONDARIA_BOARD=hardware"},
      {{.board = "HARDWARE", .channel = "/c"}, board_route::software, "the setting is exact"},
      {{.board = "yes"}, board_route::none, "any other setting declares nothing"},
      {{.loader = "", .channel = "/c"}, board_route::software, "an empty loader is none"},
      {{.channel = ""}, board_route::none, "an empty channel is none"},
      {{.simulate = "/tmp/log", .loader = "/opt/evm/load"}, board_route::simulated, "the tests' board first"},
  };
  for (const row& r : rows) EXPECT_EQ(choose_board(r.declared), r.route) << r.what;
}

// The sender as built, run as the user who runs the tests (root in CI, where the I/O ports
// could be had): without a declared board it never asks for them.
TEST(BoardRoute, TheSenderWithoutADeclaredBoardLeavesThePortsAlone) {
  // The sender is located from the test's own binary, two directories up and then app/evmsend, so
  // the test depends on the layout of the build tree and not on the directory it is started from.
  const std::filesystem::path sender =
      std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "app" / "evmsend";
  ASSERT_TRUE(std::filesystem::exists(sender)) << "build the evmsend target";
  char pattern[] = "/tmp/evmsend-route-XXXXXX";
  const std::filesystem::path folder = mkdtemp(pattern);
  const std::filesystem::path block = folder / "block";
  {
    // The unnamed stream closes at the end of this statement, so the block is complete before the
    // command runs. Owner-only permissions are needed because a block readable by others ends with
    // status_no_filter, not the status wanted here.
    std::ofstream(block) << std::string(1957, '\0');
    std::filesystem::permissions(block, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  }
  // env -i empties the environment, so a board declared in the shell of whoever runs the tests
  // cannot reach the sender and change its route.
  const std::string command = "env -i PATH=/usr/bin:/bin ONDARIA_BOARD_BLOCK=" + block.string() + " " +
                              sender.string() + " > " + (folder / "out").string();
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), status_no_port);
  std::ifstream in(folder / "out");
  const std::string out((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(out.find("No board to send the filter to"), std::string::npos) << out;
  EXPECT_NE(out.find("ONDARIA_BOARD=hardware"), std::string::npos) << out;
  EXPECT_EQ(out.find("I/O ports"), std::string::npos) << "the ports were not asked for";
  std::filesystem::remove_all(folder);
}

}  // namespace
