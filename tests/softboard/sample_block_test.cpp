// The sample block as the board reads it: what it plays, and every damage it refuses.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "board/board_settings.h"
#include "softboard/sample_block.h"

namespace {

using namespace softboard;

// A good block for the tests to start from: count 6 stands for four samples, being their number
// plus 2. The words after them are set to zero because the reader refuses anything else there.
board::board_block test_block() {
  board::board_block block;
  block.count = 6;
  block.a = 13;
  block.b = 36;
  const std::int16_t samples[] = {2047, 0, -2047, 0};
  for (std::size_t k = 0; k < 4; ++k) block.samples[k] = samples[k];
  for (std::size_t k = 4; k < board::block_samples; ++k) block.samples[k] = 0;
  return block;
}

// The block as it lies in memory: three 16-bit words and 1024 samples, 2054 bytes. The length is
// given explicitly, since the bytes contain zeros.
std::string bytes_of(const board::board_block& block) {
  return std::string(reinterpret_cast<const char*>(&block), sizeof block);
}

TEST(SampleBlock, PlaysTheCountedSamplesAtTheRateOfAAndB) {
  std::string reason;
  const auto program = read_sample_block(bytes_of(test_block()), reason);
  ASSERT_TRUE(program) << reason;
  // With a = 13 and b = 36 the rate is 8012.82 Hz and the cut-off 3605.77 Hz.
  EXPECT_NEAR(program->rate_hz, 7500000.0 / (2 * 13 * 36), 1e-9);
  EXPECT_NEAR(program->cutoff_hz, 7500000.0 / (160 * 13), 1e-9);
  EXPECT_EQ(program->samples, (std::vector<float>{2047 / 2048.0f, 0, -2047 / 2048.0f, 0}));
}

TEST(SampleBlock, AFullBlockOf1024SamplesIsPlayedWhole) {
  board::board_block block = test_block();
  // 1026, the largest count a block can have; the table of damages below tries 1027.
  block.count = board::block_samples + 2;
  // Below 1024 the remainder is k itself, so the last sample, 1023, shows that the block was read
  // to its end.
  for (std::size_t k = 0; k < board::block_samples; ++k) block.samples[k] = static_cast<std::int16_t>(k % 2048);
  std::string reason;
  const auto program = read_sample_block(bytes_of(block), reason);
  ASSERT_TRUE(program) << reason;
  EXPECT_EQ(program->samples.size(), board::block_samples);
  EXPECT_EQ(program->samples.back(), 1023 / 2048.0f);
}

TEST(SampleBlock, DamagedBlocksAreRefusedWithTheirReason) {
  struct damage {
    const char* what;
    std::function<void(board::board_block&)> apply;
    const char* reason;
  };
  // Each entry spoils one thing in a fresh good block and names the words expected in the reason.
  // Samples are counted from 1 there, so samples[2] is reported as sample 3. With a = b = 1 both
  // values are in range, but the rate would be 3.75 MHz.
  const damage cases[] = {
      {"no samples", [](board::board_block& b) { b.count = 2; }, "count 2"},
      {"more than the block holds", [](board::board_block& b) { b.count = 1027; }, "count 1027"},
      {"a undefined", [](board::board_block& b) { b.a = -1; }, "a = -1"},
      {"b beyond 63", [](board::board_block& b) { b.b = 64; }, "b = 64"},
      {"faster than 19200 Hz", [](board::board_block& b) { b.a = 1, b.b = 1; }, "no rate"},
      {"a sample beyond full scale", [](board::board_block& b) { b.samples[2] = -2049; }, "sample 3 is -2049"},
      {"a word past the count", [](board::board_block& b) { b.samples[4] = 5; }, "sample 5 is 5"},
  };
  for (const damage& c : cases) {
    board::board_block block = test_block();
    c.apply(block);
    std::string reason;
    EXPECT_FALSE(read_sample_block(bytes_of(block), reason)) << c.what;
    EXPECT_NE(reason.find("damaged"), std::string::npos) << c.what << ": " << reason;
    EXPECT_NE(reason.find(c.reason), std::string::npos) << c.what << ": " << reason;
  }
  std::string reason;
  // Taking one byte off the 2054 leaves 2053, the figure the reason must give.
  EXPECT_FALSE(read_sample_block(bytes_of(test_block()).substr(1), reason)) << "one byte short";
  EXPECT_NE(reason.find("2053 bytes"), std::string::npos) << reason;
}

}  // namespace
