// The software board's session on ondaria's side: the channel folder its children learn of,
// and the end of the board with the program's.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "board/batch_launch.h"
#include "board/software_board_session.h"

namespace {

using namespace board;

// A session owns a private folder, tells child processes of it through two environment entries,
// and ends the board whose process id is found in the folder's pid file. The folder appears with
// the first call of environment_entries, so the tests make that call before they write a pid file.
// stop removes the folder and deals with the process, and the tests play the board themselves by
// writing ids of their choice.
TEST(SoftwareBoardSession, ChildrenLearnAPrivateFolderAndTheOwner) {
  software_board_session session;
  EXPECT_TRUE(session.folder().empty()) << "nothing is made before a board command";
  const std::vector<std::string> entries = session.environment_entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0], "ONDARIA_BOARD_CHANNEL=" + session.folder());
  EXPECT_EQ(entries[1], "ONDARIA_BOARD_OWNER=" + std::to_string(getpid()));
  struct stat status {};
  // lstat does not follow a symbolic link, so the folder itself must be a directory.
  ASSERT_EQ(::lstat(session.folder().c_str(), &status), 0);
  EXPECT_TRUE(S_ISDIR(status.st_mode));
  EXPECT_EQ(status.st_mode & 0777, 0700u);
  EXPECT_EQ(session.environment_entries(), entries) << "one folder for the run";

  // The name is copied because it is needed after stop.
  const std::string folder = session.folder();
  session.stop();
  EXPECT_FALSE(std::filesystem::exists(folder));
  session.stop();  // again: nothing left to do
}

TEST(SoftwareBoardSession, TheBatchGetsTheSessionsEntriesNotInheritedOnes) {
  batch_setup setup;
  setup.comspec = "/bin/sh";
  setup.batch_file = "/opt/APL.BAT";
  setup.environment =
      std::vector<std::string>{"ONDARIA_BOARD_CHANNEL=/elsewhere", "ONDARIA_BOARD_OWNER=1", "TERM=xterm"};
  // Inherited entries are dropped even when the setup has no session, so a child never sees
  // another program's channel.
  EXPECT_EQ(batch_command(setup, batch_fil, nullptr).environment, (std::vector<std::string>{"TERM=xterm"}));
  setup.software_board = std::make_shared<software_board_session>();
  const child_command command = batch_command(setup, batch_fil, nullptr);
  EXPECT_EQ(command.environment,
            (std::vector<std::string>{"TERM=xterm", "ONDARIA_BOARD_CHANNEL=" + setup.software_board->folder(),
                                      "ONDARIA_BOARD_OWNER=" + std::to_string(getpid())}));
}

TEST(SoftwareBoardSession, ABoardThatDoesNotStopIsKilledAndReaped) {
  software_board_session session;
  session.environment_entries();
  // A board that never answers on its channel and ignores being asked to end.
  const pid_t stubborn = fork();
  ASSERT_GE(stubborn, 0);
  if (stubborn == 0) {
    signal(SIGTERM, SIG_IGN);
    // pause returns after a handled signal, hence the loop.
    for (;;) pause();
  }
  std::ofstream(session.folder() + "/pid") << stubborn << '\n';
  const auto start = std::chrono::steady_clock::now();
  session.stop();
  const auto waited = std::chrono::steady_clock::now() - start;
  // Signal 0 delivers nothing but still succeeds on a zombie, so the failure shows that stop also
  // waited for the process.
  EXPECT_EQ(::kill(stubborn, 0), -1) << "gone, and reaped: no zombie answers";
  EXPECT_EQ(errno, ESRCH);
  EXPECT_GE(waited, std::chrono::milliseconds(stop_wait_ms)) << "it was given its time";
  // The extra two seconds allow for a slow machine.
  EXPECT_LT(waited, std::chrono::milliseconds(stop_wait_ms + 2000));
}

TEST(SoftwareBoardSession, APidThatIsNoChildOfOursIsNeverKilled) {
  software_board_session session;
  session.environment_entries();
  std::ofstream(session.folder() + "/pid") << 1 << '\n';  // refused as no board at all
  session.stop();
  EXPECT_EQ(::kill(1, 0), 0);
  software_board_session other;
  other.environment_entries();
  // The parent is alive but can't be waited for by this process, so stop must leave it alone and
  // return without spending stop_wait_ms on it.
  std::ofstream(other.folder() + "/pid") << getppid() << '\n';  // alive, not our child
  const auto start = std::chrono::steady_clock::now();
  other.stop();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500)) << "not waited for";
  EXPECT_EQ(::kill(getppid(), 0), 0);
}

}  // namespace
