// The shipped APL.BAT through /bin/sh, with the real evmsend on its simulated board
// (ONDARIA_EVM_SIMULATE) and a board loader of the test's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "board/board_data.h"
#include "board_fixture.h"
#include "evmsend/evm_protocol.h"

namespace {

using namespace board_test;


class AplBat : public BoardFixture {
 protected:
  AplBat() {
    batch.comspec = "/bin/sh";
    batch.batch_file = (program_folder() / "APL.BAT").string();
    write_script(root / "loader",
                 "#!/bin/sh\n"
                 "echo \"$1\" >> \"" + (root / "loaded").string() + "\"\n"
                 "cp \"$ONDARIA_BOARD_BLOCK\" \"" + (root / "played").string() + "\"\n");
    // The simulation variable makes evmsend write its words to a log file, and the loader variable
    // points the batch file at the script above.
    batch.environment = std::vector<std::string>{"PATH=/usr/bin:/bin", "ONDARIA_EVM_SIMULATE=" + (root / "board.log").string(),
                         "ONDARIA_BOARD_LOADER=" + (root / "loader").string()};
    settings.board_a = 13;
    settings.board_b = 36;
  }

  // The simulated board's log: the command line, then the words.
  std::vector<std::string> board_log() const {
    std::istringstream in(read_file(root / "board.log"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

TEST_F(AplBat, FilterReachesTheBoardAsTheFrameOfItsRecord) {
  ASSERT_TRUE(std::filesystem::exists(batch.batch_file)) << "build the ondaria_board target";
  ASSERT_TRUE(std::filesystem::exists(program_folder() / "evmsend"));
  run(test_filter, "<Space>");
  std::vector<std::string> log = board_log();
  // One command line plus 140 frame words.
  ASSERT_EQ(log.size(), 141u);
  EXPECT_EQ(log[0], "81");
  const auto frame = evmsend::filter_frame(pass_through_filter(13, 36));
  for (std::size_t k = 0; k < frame.size(); ++k) {
    char word[5];
    std::snprintf(word, sizeof word, "%04X", frame[k]);
    EXPECT_EQ(log[k + 1], word) << k;
  }
  // The frame opens with the two parameters in hexadecimal: 000D is 13 and 0024 is 36.
  EXPECT_EQ(log[1], "000D");
  EXPECT_EQ(log[2], "0024");
  EXPECT_EQ(read_file(root / "loaded"), "FIL\n") << "FIL loads the filter program first";

  // With the first log gone, the 141 lines counted next can only come from the second run.
  std::filesystem::remove(root / "board.log");
  run(test_filter, "<Space>");
  EXPECT_EQ(board_log().size(), 141u) << "COEFS sends again";
  EXPECT_EQ(read_file(root / "loaded"), "FIL\n") << "without loading";
}

TEST_F(AplBat, SamplesGoToTheLoaderWhichReadsTheBlock) {
  make_sequence(0, {1.0L, -1.0L});
  run(convert_da, "<Space>");
  run(convert_da, "<Space>");
  EXPECT_EQ(read_file(root / "loaded"), "GEN\nSEQ\n");
  const std::string played = read_file(root / "played");
  ASSERT_EQ(played.size(), sizeof(board_block));
  // Little-endian 16-bit words: 4 (two samples plus two), 13, 36, 2047 as FF 07 and -2047 as 01
  // F8. The explicit length keeps the zero bytes, which would otherwise end the string.
  EXPECT_EQ(played.substr(0, 10), std::string("\x04\x00\x0d\x00\x24\x00\xff\x07\x01\xf8", 10));
}

TEST_F(AplBat, BatchFailuresAreNotSeenByTheProgram) {
  batch.environment = std::vector<std::string>{"PATH=/usr/bin:/bin"};  // no loader: APL.BAT gives up on GEN
  run(test_da, "<Space>");
  EXPECT_EQ(hm.screen_text().find("placa"), std::string::npos);
  // The state still names the player although nothing was loaded, because a failure inside the
  // batch file does not come back to the program.
  EXPECT_EQ(settings.board_state, sample_player);
}

}  // namespace
