// The board's reading of the frame: the sender's table back, and the frames no filter makes.
#include <gtest/gtest.h>

#include <functional>

#include "evmsend/evm_protocol.h"
#include "evmsend/received_filter.h"

namespace {

using namespace evmsend;

// A valid order-two record that the tests send or damage. Its gain of 0.5 makes the numerator in
// the frame {0.5, 1, 0.5}, and its table takes 8 floats, words 2 to 17 of the frame.
systems::tipo_ficha_filtro order_two() {
  systems::tipo_ficha_filtro record;
  record.nnum = 2;
  record.nden = 2;
  record.K = 0.5L;
  record.num[0] = 1.0L;
  record.num[1] = 2.0L;
  record.num[2] = 1.0L;
  record.den[0] = 1.0L;
  record.den[1] = -0.75L;
  record.den[2] = 0.125L;
  reinterpret_cast<std::uint8_t*>(&record)[0] = 13;
  reinterpret_cast<std::uint8_t*>(&record)[1] = 36;
  return record;
}

// A round trip through filter_frame. The gain cannot be recovered, as the frame holds just its
// product with the numerator; the values are exact in binary, so plain equality holds.
TEST(ReceivedFilter, GivesBackTheSendersTableAndClock) {
  const systems::tipo_ficha_filtro record = order_two();
  std::string reason;
  const auto filter = read_filter_frame(filter_frame(record), reason);
  ASSERT_TRUE(filter) << reason;
  EXPECT_EQ(filter->a, 13);
  EXPECT_EQ(filter->b, 36);
  EXPECT_EQ(filter->num, (std::vector<float>{0.5f, 1.0f, 0.5f})) << "K folded in";
  EXPECT_EQ(filter->den, (std::vector<float>{1.0f, -0.75f, 0.125f}));
}

TEST(ReceivedFilter, TheLargestOrdersFillTheTable) {
  systems::tipo_ficha_filtro record = order_two();
  record.nnum = 32;
  record.nden = 32;
  // Each coefficient differs from its neighbours, so one read from the wrong place would show. At
  // i = 32 the numerator is 1/33, halved by the gain that order_two set, and the denominator is
  // -0.32, which the gain leaves alone.
  for (std::size_t i = 0; i <= 32; ++i) {
    record.num[i] = 1.0L / static_cast<long double>(i + 1);
    record.den[i] = i == 0 ? 1.0L : -0.01L * static_cast<long double>(i);
  }
  std::string reason;
  const auto filter = read_filter_frame(filter_frame(record), reason);
  ASSERT_TRUE(filter) << reason;
  EXPECT_EQ(filter->num.size(), 33u);
  EXPECT_EQ(filter->den.size(), 33u);
  EXPECT_FLOAT_EQ(filter->num[32], 0.5f / 33);
  EXPECT_FLOAT_EQ(filter->den[32], -0.32f);
}

// Each case makes one change to a frame that is otherwise accepted, so the refusal must come from
// that change.
TEST(ReceivedFilter, FramesNoFilterMakesAreRefused) {
  struct damage {
    const char* what;
    std::function<void(std::array<std::uint16_t, frame_words>&)> apply;
  };
  // Floats of the board: 2.5 is exponent 1, fraction 0.25 (0x0120 0000); 33 is 2^5 x 1.03125.
  const damage cases[] = {
      {"an order that is not whole", [](auto& f) { f[2] = 0x0000, f[3] = 0x0120; }},
      {"an order beyond 32", [](auto& f) { f[2] = 0x0000, f[3] = 0x0504; }},
      {"a negative order", [](auto& f) { f[2] = 0x0000, f[3] = 0x0080; }},
      {"a zero den[0]", [](auto& f) { f[12] = 0x0000, f[13] = 0x8000; }},
      {"a float past the table", [](auto& f) { f[20] = 0x0000, f[21] = 0x0000; }},
      {"the closing words", [](auto& f) { f[139] = 1; }},
      {"a clock word beyond a byte", [](auto& f) { f[0] = 0x0100; }},
  };
  for (const damage& c : cases) {
    // A new frame for each case keeps one case's damage out of the next.
    std::array<std::uint16_t, frame_words> frame = filter_frame(order_two());
    c.apply(frame);
    std::string reason;
    EXPECT_FALSE(read_filter_frame(frame, reason)) << c.what;
    EXPECT_NE(reason.find("damaged"), std::string::npos) << c.what;
  }
}

}  // namespace
