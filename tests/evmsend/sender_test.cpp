// A whole run of the sender: the published record, the port, the exit statuses and messages.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <cstring>

#include "evmsend/published_record.h"
#include "evmsend/sender.h"
#include "evmsend/simulated_board.h"

namespace {

using namespace evmsend;

// Runs the whole sender in this process with a simulated board and a counted clock. A test sets
// d_options, block_path and port_available, calls run(), then looks at its status, at out and at
// board.
class Sender : public ::testing::Test {
 protected:
  Sender() {
    char pattern[] = "/tmp/evmsend-test-XXXXXX";
    directory = mkdtemp(pattern);
    record.nnum = 0;
    record.nden = 0;
    record.K = 1.0L;
    record.num[0] = 1.0L;
    record.den[0] = 1.0L;
    reinterpret_cast<std::uint8_t*>(&record)[0] = 13;
    reinterpret_cast<std::uint8_t*>(&record)[1] = 36;
  }
  ~Sender() override { std::filesystem::remove_all(directory); }

  // Writes the block under one fixed name, so each call replaces the file of the call before. The
  // old file must go first because O_EXCL refuses an existing one. The mode is set again by chmod
  // because the umask can take bits away from the mode given to open.
  std::string publish(const void* bytes, std::size_t size, mode_t mode = 0600) {
    const std::string path = directory + "/block";
    std::filesystem::remove(path);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    EXPECT_EQ(::write(fd, bytes, size), static_cast<ssize_t>(size));
    ::close(fd);
    ::chmod(path.c_str(), mode);
    return path;
  }

  // The environment and its callbacks refer to this call's locals and to the fixture, so they are
  // valid just while run_sender is working.
  int run(board_behaviour behaviour = {}) {
    sender_environment environment;
    environment.d_options = d_options;
    environment.block_path = block_path;
    // One second passes every 50 readings. The count is not set back between runs, so the time
    // does not jump backwards within a test.
    environment.seconds = [this] { return 100 + ticks++ / 50; };
    environment.open_port = [&](std::uint16_t iobase, std::string& reason) -> std::unique_ptr<HostPort> {
      if (!port_available) {
        reason = "no ports here";
        return nullptr;
      }
      // The board is built in the fixture and the sender gets a reference to it, so its record of
      // words and ports outlives the port that the sender owns.
      board.emplace(iobase, behaviour);
      return std::make_unique<port_reference>(*board);
    };
    out.str("");
    // Emptying the board before the run lets a test tell that open_port made none: board then
    // stays empty.
    board.reset();
    return run_sender(environment, out);
  }

  std::string directory;
  systems::tipo_ficha_filtro record;
  std::optional<std::string> d_options;
  std::optional<std::string> block_path;
  bool port_available = true;
  std::optional<SimulatedBoard> board;  // the board the last run opened
  std::int64_t ticks = 0;
  std::ostringstream out;
};

// No block path is set either, yet the status is that of the base: the options are checked before
// the record is looked for.
TEST_F(Sender, InvalidBaseEndsWithStatusOneAndThreeLinesBeforeAnythingElse) {
  d_options = "-P300";
  EXPECT_EQ(run(), status_invalid_base);
  EXPECT_EQ(out.str(), "Invalid I/O base location found in\nD_OPTIONS environment variable.\nExiting...\n");
  EXPECT_FALSE(board);
}

TEST_F(Sender, PublishedRecordMustBeAPrivateFilterRecord) {
  struct row {
    std::optional<std::string> path;
    const char* what;
  };
  const std::string good = publish(&record, sizeof record);
  const std::string link = directory + "/link";
  // The link leads to a good private record, so its refusal is about the link itself and not about
  // what it points to.
  std::filesystem::create_symlink(good, link);
  const row rows[] = {
      {std::nullopt, "no variable"},
      {directory + "/missing", "no file"},
      {link, "a symbolic link"},
      {directory, "a directory"},
  };
  for (const row& r : rows) {
    block_path = r.path;
    EXPECT_EQ(run(), status_no_filter) << r.what;
    EXPECT_FALSE(out.str().empty()) << r.what;
    EXPECT_FALSE(board) << r.what << ": the board is not touched";
  }
  // The same bytes as the good record with just the mode changed; the next case keeps the mode and
  // drops one byte.
  block_path = publish(&record, sizeof record, 0644);
  EXPECT_EQ(run(), status_no_filter) << "readable by others";
  block_path = publish(&record, sizeof record - 1);
  EXPECT_EQ(run(), status_no_filter) << "short";
}

TEST_F(Sender, SendsTheFrameAtTheChosenBase) {
  d_options = "-p280";
  block_path = publish(&record, sizeof record);
  EXPECT_EQ(run(), status_sent);
  EXPECT_TRUE(out.str().empty());
  ASSERT_TRUE(board);
  const auto frame = filter_frame(record);
  EXPECT_EQ(board->words, std::vector<std::uint16_t>(frame.begin(), frame.end()));
  EXPECT_TRUE(board->unknown_ports.empty()) << "every access went to the ports at 0x280";
  EXPECT_TRUE(board->left_reset);
}

// The three failures come in the order of a run: opening the port, waiting for the board, sending.
// The last board gets through start-up and stops after 10 words of the frame.
TEST_F(Sender, ReportsAPortThatCannotBeHadABoardNeverReadyAndOneThatStops) {
  block_path = publish(&record, sizeof record);
  port_available = false;
  EXPECT_EQ(run(), status_no_port);
  EXPECT_EQ(out.str(), "no ports here\n");
  port_available = true;
  EXPECT_EQ(run({.polls_until_ready = -1}), status_not_ready);
  EXPECT_TRUE(out.str().empty()) << "the old sender said nothing there";
  EXPECT_EQ(run({.words_taken = 10}), status_board_stopped);
  EXPECT_EQ(out.str(), "The board stopped answering while the filter was sent.\n");
}

TEST(PublishedRecord, ReadsTheImageByteForByte) {
  char pattern[] = "/tmp/evmsend-record-XXXXXX";
  const std::string directory = mkdtemp(pattern);
  systems::tipo_ficha_filtro record;
  auto* bytes = reinterpret_cast<std::uint8_t*>(&record);
  // The pattern runs 3, 10, 17 and wraps past a byte, from 255 at k = 36 to 6 at k = 37.
  // Neighbouring bytes differ, so a shifted or lost byte would show. As field values they need not
  // make sense: reading does not judge them.
  for (std::size_t k = 0; k < sizeof record; ++k) bytes[k] = static_cast<std::uint8_t>(k * 7 + 3);
  const std::string path = directory + "/block";
  {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_EQ(::write(fd, &record, sizeof record), static_cast<ssize_t>(sizeof record));
    ::close(fd);
  }
  std::string reason;
  const auto read = read_published_record(path, reason);
  ASSERT_TRUE(read) << reason;
  EXPECT_EQ(std::memcmp(&*read, &record, sizeof record), 0);
  std::filesystem::remove_all(directory);
}

}  // namespace
