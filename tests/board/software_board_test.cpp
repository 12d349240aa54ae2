// The shipped APL.BAT without a hardware loader: the board commands start the real software
// board (on SDL's dummy driver), which stays resident after the batch and ends with the
// program's session.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "board_fixture.h"

namespace {

using namespace board_test;


// Board commands run here through the real APL.BAT and the system shell instead of the base
// fixture's recording interpreter, and a real board process starts and writes its sound to a file.
// The tests find that process through the pid file in the session's folder and follow it across
// commands until stop ends it. One test bypasses the commands and hands the batch file a block of
// its own.
class SoftwareBoard : public BoardFixture {
 protected:
  SoftwareBoard() {
    batch.comspec = "/bin/sh";
    batch.batch_file = (program_folder() / "APL.BAT").string();
    // This list replaces the inherited environment, so whatever the board needs must be named
    // here.
    batch.environment = std::vector<std::string>{"PATH=/usr/bin:/bin", "SDL_AUDIODRIVER=dummy",
                                                 "ONDARIA_BOARD_WAV=" + (root / "played.wav").string()};
    batch.software_board = std::make_shared<software_board_session>();
    settings.board_a = 13;
    settings.board_b = 36;
  }
  // A derived destructor runs before the base one, so the board has ended before the folder
  // holding its sound file is removed.
  ~SoftwareBoard() override { batch.software_board->stop(); }

  pid_t board_pid() const {
    // A missing pid file reads as empty text and gives 0. The test therefore asserts that the id
    // is above 1 before using it, as kill with 0 addresses the whole process group.
    return static_cast<pid_t>(std::atol(read_file(batch.software_board->folder() + "/pid").c_str()));
  }
};

TEST_F(SoftwareBoard, StaysResidentAfterTheBatchAndEndsWithTheSession) {
  ASSERT_TRUE(std::filesystem::exists(program_folder() / "softboard")) << "build the softboard target";
  run(test_da, "<Space>");
  const pid_t pid = board_pid();
  ASSERT_GT(pid, 1);
  EXPECT_EQ(::kill(pid, 0), 0) << "the board plays on after APL.BAT has ended";
  // waitpid gives 0 for a child that still runs and -1 for a process that is no child.
  EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), 0) << "and it is the program's child: the program reaps it";

  run(test_da, "<Space>");
  EXPECT_EQ(board_pid(), pid) << "the next command goes to the same board";
  std::this_thread::sleep_for(std::chrono::milliseconds(200));

  batch.software_board->stop();
  EXPECT_EQ(::kill(pid, 0), -1) << "ended and reaped";
  const std::string wav = read_file(root / "played.wav");
  EXPECT_GT(wav.size(), 1000u);
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
}

TEST_F(SoftwareBoard, ADamagedBlockIsRefusedOnTheBatchsOutputAndNeverPlayed) {
  const std::filesystem::path block = root / "block";
  board_block damaged;
  // fill_conversion_block counts the samples plus 2, so 1 is less than even an empty block would
  // have.
  damaged.count = 1;  // no sample at all
  damaged.a = 13;
  damaged.b = 36;
  {
    // The inner braces close the stream, so the bytes are on disk before the batch reads them.
    std::ofstream out(block, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&damaged), sizeof damaged);
  }
  // The block must be private to its owner here, or it would be refused for its permissions before
  // its count mattered.
  std::filesystem::permissions(block, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  std::string environment;
  for (const std::string& entry : batch.software_board->environment_entries()) environment += " " + entry;
  const std::filesystem::path output = root / "output";
  // env -i clears the test's own variables, so the batch sees just the ones listed. The
  // redirection empties the output file on each run.
  const std::string command = "env -i PATH=/usr/bin:/bin SDL_AUDIODRIVER=dummy ONDARIA_BOARD_BLOCK=" + block.string() +
                              " ONDARIA_BOARD_WAV=" + (root / "played.wav").string() + environment + " /bin/sh " +
                              batch.batch_file + " GEN > " + output.string();
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
  const std::string said = read_file(output);
  EXPECT_NE(said.find("The sample block is damaged: its count 1"), std::string::npos) << said;
  EXPECT_NE(said.find("Nothing is played"), std::string::npos) << said;
  EXPECT_FALSE(std::filesystem::exists(root / "played.wav"));
  EXPECT_FALSE(std::filesystem::exists(batch.software_board->folder() + "/pid")) << "no board was started for it";

  // The block is still damaged, but with group read added the complaint is about its permissions.
  std::filesystem::permissions(block, std::filesystem::perms::group_read, std::filesystem::perm_options::add);
  std::system(command.c_str());
  EXPECT_NE(read_file(output).find("not a private file"), std::string::npos) << read_file(output);
}

}  // namespace
