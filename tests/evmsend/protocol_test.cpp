// The sender's protocol against the simulated board: the I/O base, start-up, the frame and
// the handshake.
#include <gtest/gtest.h>

#include <cfloat>
#include <optional>
#include <string>
#include <vector>

#include "evmsend/evm_protocol.h"
#include "evmsend/simulated_board.h"
#include "evmsend/tms_float.h"

namespace {

using namespace evmsend;

// An empty optional in the base column means the options were refused, which differs from falling
// back to 0x240: "-Pzz" holds no number and keeps the default, while "-P300" holds a number that
// is not accepted.
TEST(GetIobase, ReadsTheHexadecimalNumberAfterTheFirstDashP) {
  struct row {
    std::optional<std::string> d_options;
    std::optional<std::uint16_t> base;
  };
  const row rows[] = {
      {std::nullopt, 0x240},
      {"-p280", 0x280},
      {"-P340", 0x340},
      {"-P320 -P280", 0x320},
      {"/x -P0x280", 0x280},
      {"-P 280", 0x280},        // scanf skips the blank
      {"-P300", std::nullopt},  // a base the board does not take
      {"-P", 0x240},            // no number: the default stays
      {"-Pzz", 0x240},
      {"-q280", 0x240},         // no -P at all
      {"", 0x240},
      {"P280", 0x240},          // the option needs its dash
      {"-P10240", std::nullopt},  // not cut to 16 bits
      {"-P-240", std::nullopt},
      {"-P0", std::nullopt},
  };
  for (const row& r : rows) EXPECT_EQ(get_iobase(r.d_options), r.base) << r.d_options.value_or("(unset)");
}

// A clock that moves one second every `calls_per_second` readings.
struct stepping_clock {
  int calls_per_second;
  std::int64_t calls = 0;
  // The division drops the remainder and the count goes up after use: with calls_per_second 10,
  // readings 1 to 10 give 1000 and the eleventh gives 1001. Time moves by being read, so timeouts
  // need no real waiting.
  std::int64_t operator()() { return 1000 + calls++ / calls_per_second; }
};

TEST(InitEvm, PollsUntilReadyThenLeavesReset) {
  SimulatedBoard board(0x280, {.polls_until_ready = 5});
  // At 1000 readings a second the time limit cannot run out during five polls. std::ref makes the
  // callee advance this clock and not a copy of it.
  stepping_clock clock{1000};
  ASSERT_TRUE(init_evm(board, 0x280, std::ref(clock)));
  EXPECT_TRUE(board.left_reset);
  EXPECT_EQ(board.stray_words, std::vector<std::uint16_t>{0});
  EXPECT_TRUE(board.unknown_ports.empty());
}

// With polls_until_ready at -1 the board stays unready, so the clock alone ends the wait. The
// start reads 1000; a difference of 3 whole seconds is still within the limit, and the 41st
// reading, 1004, is the first beyond it.
TEST(InitEvm, GivesUpAfterMoreThanThreeSeconds) {
  SimulatedBoard board(0x240, {.polls_until_ready = -1});
  std::vector<std::int64_t> seen;
  stepping_clock clock{10};
  const seconds_clock watched = [&] {
    seen.push_back(clock());
    return seen.back();
  };
  EXPECT_FALSE(init_evm(board, 0x240, watched));
  // It stopped at the first reading four whole seconds past the start.
  EXPECT_EQ(seen.back() - seen.front(), 4);
  EXPECT_FALSE(board.left_reset);
  EXPECT_TRUE(board.stray_words.empty()) << "nothing is sent to a board that never woke";
}

// Builds a record whose orders are one less than the number of coefficients. Both vectors need at
// least one entry, since an empty one would wrap the order to 255, and at most 33, the most the
// other tests put in the table.
systems::tipo_ficha_filtro record_with(std::uint8_t a, std::uint8_t b, long double K, std::vector<long double> num,
                                       std::vector<long double> den) {
  systems::tipo_ficha_filtro r;
  // a and b go in as raw bytes at the very start of the record; filter_frame turns these two bytes
  // into the first two words of the frame.
  reinterpret_cast<std::uint8_t*>(&r)[0] = a;
  reinterpret_cast<std::uint8_t*>(&r)[1] = b;
  r.K = K;
  r.nnum = static_cast<std::uint8_t>(num.size() - 1);
  r.nden = static_cast<std::uint8_t>(den.size() - 1);
  for (std::size_t i = 0; i < num.size(); ++i) r.num[i] = num[i];
  for (std::size_t i = 0; i < den.size(); ++i) r.den[i] = den[i];
  return r;
}

// The table is packed: numerator order, numerator coefficients, denominator order, denominator
// coefficients, then zeros. The place of the denominator order therefore moves with the numerator:
// index 2 here for order 0, index 34 for order 32. The bytes 13 and 36 do not appear in it.
TEST(FilterBuffer, PassThroughFilterIsZeroOneZeroOne) {
  const auto buffer = filter_buffer(record_with(13, 36, 1.0L, {1.0L}, {1.0L}));
  EXPECT_EQ(buffer[0], 0.0f);
  EXPECT_EQ(buffer[1], 1.0f);
  EXPECT_EQ(buffer[2], 0.0f);
  EXPECT_EQ(buffer[3], 1.0f);
  for (std::size_t k = 4; k < buffer.size(); ++k) EXPECT_EQ(buffer[k], 0.0f) << k;
}

TEST(FilterBuffer, NumeratorCarriesTheGainAndOrdersAreFloats) {
  const auto buffer = filter_buffer(record_with(1, 2, 0.5L, {2.0L, -6.0L, 1.0L}, {1.0L, -0.25L}));
  // Order 2, then 0.5 times {2, -6, 1}, which is {1, -3, 0.5}, then order 1 and the denominator as
  // given, because the gain is applied to the numerator alone.
  const float expected[] = {2.0f, 1.0f, -3.0f, 0.5f, 1.0f, 1.0f, -0.25f};
  for (std::size_t k = 0; k < std::size(expected); ++k) EXPECT_EQ(buffer[k], expected[k]) << k;
  EXPECT_EQ(buffer[7], 0.0f);
}

// Two orders and twice 33 coefficients make 68 floats, so the last coefficient sits at index 67
// and index 68 is the first one past it.
TEST(FilterBuffer, HighestOrdersFillTheTableAndCountsBeyondAreBounded) {
  std::vector<long double> coefficients(33, 1.0L);
  systems::tipo_ficha_filtro r = record_with(1, 1, 1.0L, coefficients, coefficients);
  auto buffer = filter_buffer(r);
  EXPECT_EQ(buffer[0], 32.0f);
  EXPECT_EQ(buffer[34], 32.0f);
  EXPECT_EQ(buffer[67], 1.0f);
  EXPECT_EQ(buffer[68], 0.0f);
  // Orders above 32 are cut to 32 before they are used as counts; without that bound the copy
  // would read past the record's coefficients and shift the denominator away from index 34.
  r.nnum = 200;  // a record of unknown origin
  r.nden = 255;
  buffer = filter_buffer(r);
  EXPECT_EQ(buffer[0], 32.0f);
  EXPECT_EQ(buffer[34], 32.0f);
}

// The product is 1e60, while the largest single is about 3.4e38. C++ leaves a conversion out of
// range undefined, so the value has to be limited first, with its sign kept.
TEST(FilterBuffer, ProductBeyondTheSinglesRangeIsItsLargestValue) {
  const auto buffer = filter_buffer(record_with(1, 1, 1.0e30L, {1.0e30L, -1.0e30L}, {1.0L}));
  EXPECT_EQ(buffer[1], FLT_MAX);
  EXPECT_EQ(buffer[2], -FLT_MAX);
}

// Uses the converter itself to build expected words, so it proves their order in the frame but not
// the conversion; the literal words at the end of the next test do that.
std::vector<std::uint16_t> words_of(float x) {
  const std::uint32_t tms = tms_from_ieee(bits_of(x));
  return {static_cast<std::uint16_t>(tms & 0xFFFF), static_cast<std::uint16_t>(tms >> 16)};
}

TEST(FilterFrame, HoldsParametersThe68FloatsLowWordFirstAndTwoZeros) {
  // nnum 1, nden 1; a = 200 and b = 7 in the record's first bytes.
  const auto disk = filter_frame(record_with(200, 7, 2.0L, {1.0L, 0.5L}, {1.0L, -0.25L}));
  std::vector<std::uint16_t> expected = {0xFFC8, 0x0007};  // byte 200 sign-extended
  // The packed table for this record: order 1, 2.0 times {1, 0.5}, order 1, then {1, -0.25}.
  for (const float x : {1.0f, 2.0f, 1.0f, 1.0f, 1.0f, -0.25f}) {
    const auto w = words_of(x);
    expected.insert(expected.end(), w.begin(), w.end());
  }
  // Unused floats carry the board's pattern for 0.0, exponent byte 0x80. Words of plain zeros
  // would be read as 1.0.
  for (std::size_t k = 6; k < table_floats; ++k) expected.insert(expected.end(), {0x0000, 0x8000});  // 0.0
  expected.insert(expected.end(), {0, 0});
  ASSERT_EQ(expected.size(), frame_words);
  EXPECT_EQ(std::vector<std::uint16_t>(disk.begin(), disk.end()), expected);
  // 2.0 on the board: exponent 1, sign 0, fraction 0; -0.25: exponent -2 (-2 + 0) 2^-3 = -0.25.
  EXPECT_EQ(disk[4], 0x0000);
  // Float k lies in words 2 + 2k and 3 + 2k, so 2.0, float 1, fills words 4 and 5, and the high
  // word of -0.25, float 5, is word 13.
  EXPECT_EQ(disk[5], 0x0100);
  EXPECT_EQ(disk[13], 0xFD80);
}

// Sends words under command 0x81 at base 0x320, so each board passed to send() must be built at
// that same base. Google Test makes a new fixture for each test, which starts the clock afresh.
class Handshake : public ::testing::Test {
 protected:
  bool send(SimulatedBoard& board, const std::vector<std::uint16_t>& words) {
    return playing(board, 0x320, 0x81, words.data(), words.size(), std::ref(clock));
  }
  stepping_clock clock{100};
};

TEST_F(Handshake, EveryWordIsTakenInOrderUnderOneCommand) {
  SimulatedBoard board(0x320);
  const std::vector<std::uint16_t> words = {0x1234, 0, 0xFFFF, 7};
  ASSERT_TRUE(send(board, words));
  EXPECT_EQ(board.commands, std::vector<std::uint8_t>{0x81});
  EXPECT_EQ(board.words, words);
  EXPECT_EQ(board.commands_ended, 1);
  EXPECT_TRUE(board.unknown_ports.empty());
}

TEST_F(Handshake, SendFilterSendsTheWholeFrame) {
  SimulatedBoard board(0x340);
  const auto record = record_with(13, 36, 1.0L, {1.0L}, {1.0L});
  ASSERT_TRUE(SendFilter(board, 0x340, record, std::ref(clock)));
  const auto frame = filter_frame(record);
  EXPECT_EQ(board.words, std::vector<std::uint16_t>(frame.begin(), frame.end()));
  EXPECT_EQ(board.words.size(), 140u);
  EXPECT_EQ(board.commands, std::vector<std::uint8_t>{send_filter_command});
}

// After two words taken the third is already put out when its missing answer is noticed, hence 3
// words seen. In the other two rows the command itself fails, so no word follows it.
TEST_F(Handshake, BoardThatStopsAnsweringIsReportedAndTheCommandPortFreed) {
  struct row {
    board_behaviour behaviour;
    std::size_t words_seen;
    const char* what;
  };
  const row rows[] = {
      {{.words_taken = 2}, 3, "stops taking words after two"},
      {{.echoes_commands = false}, 0, "never echoes the command"},
      {{.command_port_busy = true}, 0, "command port never free"},
  };
  for (const row& r : rows) {
    SimulatedBoard board(0x320, r.behaviour);
    // The rows share the fixture's clock; setting the count back gives each row the same start
    // within a second, whatever the row before it used up.
    clock.calls = 0;
    EXPECT_FALSE(send(board, {1, 2, 3, 4, 5})) << r.what;
    EXPECT_EQ(board.words.size(), r.words_seen) << r.what;
    EXPECT_FALSE(board.command_pending()) << r.what << ": the command port is given back";
  }
}

}  // namespace
