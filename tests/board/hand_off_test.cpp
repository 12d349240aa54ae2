// The published block and the child's command: permissions, lifetime, argument vector and
// environment.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "board/batch_launch.h"
#include "board/block_publication.h"
#include "board/board_settings.h"

namespace {

using namespace board;

// A block is published as a file for a child process, and the child's command line and environment
// are built and run; these tests follow both halves. The fixture points TMPDIR at a folder of its
// own, so whatever publish creates can be found there and removed. The BatchCommand tests do
// without the fixture: some inspect what batch_command returns, others let run_batch start a real
// shell on a small script and read what it wrote.
class HandOff : public ::testing::Test {
 protected:
  HandOff() {
    char pattern[] = "/tmp/ondaria-hand-off-XXXXXX";
    root = mkdtemp(pattern);
    const char* previous = std::getenv("TMPDIR");
    // The text is copied before setenv, which may invalidate the pointer getenv gave. An empty
    // optional records that the variable was unset, which differs from being set to nothing.
    if (previous != nullptr) saved_tmpdir = previous;
    setenv("TMPDIR", root.c_str(), 1);
  }
  ~HandOff() override {
    if (saved_tmpdir) setenv("TMPDIR", saved_tmpdir->c_str(), 1);
    else unsetenv("TMPDIR");
    std::filesystem::remove_all(root);
  }
  std::filesystem::path root;
  std::optional<std::string> saved_tmpdir;
};

TEST_F(HandOff, BlockIsAPrivateFileInAPrivateDirectoryGoneAfterwards) {
  board_block block;
  block.count = 6;
  block.samples[1023] = -1;
  std::string path;
  {
    platform::dos_code code = -1;
    // The published object owns the file and its directory, so the inner braces set their
    // lifetime. The path is copied out to be looked up again after the object is gone.
    const auto published = published_block::publish(image_bytes(block), code);
    ASSERT_TRUE(published);
    EXPECT_EQ(code, platform::dos_ok);
    path = published->path();
    EXPECT_EQ(std::filesystem::path(path).parent_path().parent_path(), root) << "under $TMPDIR";
    struct stat file {}, directory {};
    ASSERT_EQ(stat(path.c_str(), &file), 0);
    ASSERT_EQ(stat(std::filesystem::path(path).parent_path().c_str(), &directory), 0);
    // The mask 07777 takes in the set-id and sticky bits too, so none of them may be set either.
    EXPECT_EQ(file.st_mode & 07777, 0600u);
    EXPECT_EQ(directory.st_mode & 07777, 0700u);
    std::ifstream in(path, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    ASSERT_EQ(bytes.size(), sizeof block);
    EXPECT_EQ(bytes, std::string(reinterpret_cast<const char*>(&block), sizeof block));
  }
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(path).parent_path()));
}

TEST_F(HandOff, PublishingWhereNothingCanBeWrittenGivesItsDosCode) {
  setenv("TMPDIR", (root / "missing").c_str(), 1);
  platform::dos_code code = 0;
  const board_block block;
  EXPECT_FALSE(published_block::publish(image_bytes(block), code));
  EXPECT_EQ(code, platform::dos_file_not_found);
}

TEST(BatchCommand, InterpreterBatchFileAndOneArgumentWithTheBlockInTheEnvironment) {
  batch_setup setup;
  setup.comspec = "/bin/sh";
  setup.batch_file = "/usr/lib/ondaria/APL.BAT";
  // ONDARIA_BOARD_BLOCKS begins with the name being replaced, so it survives only if the whole
  // name up to the equals sign is compared.
  setup.environment = std::vector<std::string>{"HOME=/home/u", "ONDARIA_BOARD_BLOCK=/old", "ONDARIA_BOARD_BLOCKS=kept", "TERM=xterm"};
  const std::string block = "/tmp/ondaria-board-abc/block";

  child_command command = batch_command(setup, batch_seq, &block);
  EXPECT_EQ(command.program, "/bin/sh");
  // The first argument is the interpreter's name as the setup gives it, which is why the second
  // half expects plain bash there and not a full path.
  EXPECT_EQ(command.arguments, (std::vector<std::string>{"/bin/sh", "/usr/lib/ondaria/APL.BAT", "SEQ"}));
  EXPECT_EQ(command.environment, (std::vector<std::string>{"HOME=/home/u", "ONDARIA_BOARD_BLOCKS=kept", "TERM=xterm",
                                                           "ONDARIA_BOARD_BLOCK=/tmp/ondaria-board-abc/block"}));

  setup.comspec = "bash";
  command = batch_command(setup, demonstration_argument(6), nullptr);
  EXPECT_EQ(command.arguments, (std::vector<std::string>{"bash", "/usr/lib/ondaria/APL.BAT", "DEMO6"}));
  // With no block the inherited entry is still dropped and nothing takes its place, so the child
  // can't pick up an old block.
  EXPECT_EQ(command.environment, (std::vector<std::string>{"HOME=/home/u", "ONDARIA_BOARD_BLOCKS=kept", "TERM=xterm"}));
}

TEST(BatchCommand, ArgumentsAreNeverReadByAShellAsCommandText) {
  char pattern[] = "/tmp/ondaria-argv-XXXXXX";
  const std::filesystem::path root = mkdtemp(pattern);
  // A batch file name with blanks and shell characters reaches the interpreter whole.
  const std::filesystem::path batch = root / "my $(touch pwned); board.BAT";
  // The script writes its own name and its arguments, each closed by a bar, so a name split at its
  // blanks would show as extra fields.
  std::ofstream(batch) << "printf '%s|' \"$0\" \"$@\" > \"" << (root / "seen").string() << "\"\n";
  batch_setup setup;
  setup.comspec = "/bin/sh";
  setup.batch_file = batch.string();
  EXPECT_EQ(run_batch(setup, batch_fil, nullptr), platform::dos_ok);
  std::ifstream in(root / "seen");
  const std::string seen(std::istreambuf_iterator<char>(in), {});
  EXPECT_EQ(seen, batch.string() + "|FIL|");
  // Had a shell expanded the name, touch would have left this file in the folder the child ran in.
  EXPECT_FALSE(std::filesystem::exists("pwned"));
  EXPECT_FALSE(std::filesystem::exists(root / "pwned"));
  std::filesystem::remove_all(root);
}

TEST(BatchCommand, KeptStandardStreamsGiveTheChildNoInputAndOurStandardError) {
  char pattern[] = "/tmp/ondaria-streams-XXXXXX";
  const std::filesystem::path root = mkdtemp(pattern);
  const std::filesystem::path batch = root / "APL.BAT";
  // At end of input read fails and the echo after && is skipped, so a line beginning with read
  // would mean that the child had input.
  std::ofstream(batch) << "read line && echo \"read $line\"; echo out; echo err >&2\n";
  batch_setup setup;
  setup.comspec = "/bin/sh";
  setup.batch_file = batch.string();
  setup.keep_standard_streams = true;
  const std::filesystem::path caught = root / "stderr";
  // The real standard error is kept in a second descriptor and put back before the checks, so
  // their messages don't end up in the caught file.
  const int saved = dup(STDERR_FILENO);
  const int file = ::open(caught.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  dup2(file, STDERR_FILENO);
  ::close(file);
  const platform::dos_code code = run_batch(setup, batch_gen, nullptr);
  dup2(saved, STDERR_FILENO);
  ::close(saved);
  EXPECT_EQ(code, platform::dos_ok);
  std::ifstream in(caught);
  // The line out was written to the child's standard output, so finding it here shows that this
  // stream was joined to standard error.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "out\nerr\n") << "nothing to read, both to stderr";
  std::filesystem::remove_all(root);
}

TEST(BatchCommand, WhatTheSetupLeavesEmptyIsFoundWhenTheBatchRuns) {
  batch_setup setup;
  // The setup exists before these variables are set, so finding them proves that the environment
  // is read by batch_command and not when the setup is made.
  setenv("COMSPEC", "/bin/dash", 1);
  setenv("ONDARIA_BOARD_TEST_MARK", "yes", 1);
  child_command command = batch_command(setup, batch_gen, nullptr);
  unsetenv("ONDARIA_BOARD_TEST_MARK");
  EXPECT_EQ(command.program, "/bin/dash");
  ASSERT_EQ(command.arguments.size(), 3u);
  EXPECT_EQ(command.arguments[1], (std::filesystem::canonical("/proc/self/exe").parent_path() / "APL.BAT").string())
      << "beside the running program";
  EXPECT_NE(std::find(command.environment.begin(), command.environment.end(), "ONDARIA_BOARD_TEST_MARK=yes"),
            command.environment.end());
  unsetenv("COMSPEC");
  EXPECT_EQ(batch_command(setup, batch_gen, nullptr).program, "/bin/sh");
  setenv("COMSPEC", "", 1);
  EXPECT_EQ(batch_command(setup, batch_gen, nullptr).program, "/bin/sh") << "an empty COMSPEC is none";
  unsetenv("COMSPEC");
}

}  // namespace
