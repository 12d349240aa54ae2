// The frequencies of the clock parameters and the data the commands build.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include "board/board_data.h"
#include "board/board_frequencies.h"
#include "board/parameter_form.h"
#include "support/headless_machine.h"
#include "ui/forms.h"

namespace {

using namespace board;

// Hand-computed numbers check how the clock parameters a and b become displayed frequencies and a
// valid or refused pair, and how a sequence becomes a block of scaled integers. sequence_of builds
// the input for fill_conversion_block, and two block tests first fill the samples with a marker so
// that leftovers would show. Where the position in memory matters, blocks and filter records are
// compared as raw bytes.
TEST(BoardFrequencies, LinesShowThreeDecimalsOrIndefinido) {
  test_support::HeadlessMachine hm;
  ui::Toolkit tk{hm.machine};
  ui::init_forms(tk);
  struct row {
    std::int16_t a, b;
    const char* cutoff;
    const char* sampling;
  };
  // Fc depends on a alone, Fm on the product: 46 875 / 13 = 3606 Hz and 3 750 000 / (13 · 36) =
  // 8013 Hz. The rows 14, 14 and 1, 196 have the same product, 196, yet the second is refused
  // because b has its own limit.
  const row rows[] = {
      {13, 36, "Fc= 3.606 KHz ", "Fm= 8.013 KHz "},
      {1, 1, "Fc= 46.875 KHz ", "Fm= indefinido"},     // 3 750 000 Hz
      {0, 36, "Fc= indefinido", "Fm= indefinido"},
      {32, 36, "Fc= indefinido", "Fm= indefinido"},
      {31, 63, "Fc= 1.512 KHz ", "Fm= 1.920 KHz "},     // the slowest clock
      {13, 64, "Fc= 3.606 KHz ", "Fm= indefinido"},
      {-1, -1, "Fc= indefinido", "Fm= indefinido"},
      {14, 14, "Fc= 3.348 KHz ", "Fm= 19.133 KHz "},  // 19 133 Hz, within 19 200
      {13, 15, "Fc= 3.606 KHz ", "Fm= indefinido"},   // 19 231 Hz
      {1, 196, "Fc= 46.875 KHz ", "Fm= indefinido"},  // b beyond 63
  };
  for (const row& r : rows) {
    EXPECT_EQ(cutoff_line(tk, r.a), r.cutoff) << r.a;
    EXPECT_EQ(sampling_line(tk, r.a, r.b), r.sampling) << r.a << " " << r.b;
    EXPECT_EQ(parameters_valid(r.a, r.b), sampling_khz(r.a, r.b).has_value());
  }
}

TEST(BoardFrequencies, HighestSamplingRateIsAccepted) {
  // a b = 195.3125 would be exactly 19 200 Hz; the nearest products on either side:
  EXPECT_TRUE(parameters_valid(4, 49));   // 196: 19 133 Hz
  EXPECT_FALSE(parameters_valid(5, 39));  // 195: 19 231 Hz
}

signals::tipo_secuencia sequence_of(std::int32_t first, std::size_t count, long double (*real)(std::size_t)) {
  signals::tipo_secuencia s;
  signals::allocate_samples(s);
  s.inicial = first;
  s.nmuestras = static_cast<std::int32_t>(count);
  // Sample k is stored under the sequence index first + k. The imaginary part is a constant 1, and
  // no expected value below depends on it.
  for (std::size_t k = 0; k < count; ++k)
    signals::store_sample(s, first + static_cast<std::int32_t>(k), common::complex{real(k), 1.0L});
  return s;
}

TEST(ConversionBlock, AllZeroRealPartsSendZeros) {
  const auto s = sequence_of(0, 3, [](std::size_t) { return 0.0L; });
  board_block block;
  block.samples.fill(le_int16{99});
  fill_conversion_block(block, s, 13, 36);
  // The count is the number of samples plus 2, here 3 + 2.
  EXPECT_EQ(block.count, 5);
  for (std::size_t k = 0; k < block_samples; ++k) EXPECT_EQ(block.samples[k], 0) << k;
}

TEST(ConversionBlock, LongestSequenceSendsTheSamplesTheBlockHolds) {
  const auto s = sequence_of(-512, 1025, [](std::size_t k) { return k == 1024 ? -4.0L : 1.0L; });
  board_block block;
  fill_conversion_block(block, s, 13, 36);
  // 1025 samples are cut to the 1024 the block holds, and 1024 + 2 = 1026.
  EXPECT_EQ(block.count, 1026);
  // The last sample does not fit but still sets the scale.
  EXPECT_EQ(block.samples[0], 512);  // 2047 / 4 = 511.75
  EXPECT_EQ(block.samples[1023], 512);
}

TEST(ConversionBlock, SaturatedSamplesScaleTheOthers) {
  const auto s = sequence_of(5, 2, [](std::size_t k) { return k == 0 ? -1.0e38L : 1.0e37L; });
  board_block block;
  fill_conversion_block(block, s, 1, 63);
  // The scale comes from the largest magnitude, so a negative peak lands on -2047 and 1e37 becomes
  // 2047 / 10, rounded to nearest. The first sample goes to samples[0] although the sequence
  // starts at index 5.
  EXPECT_EQ(block.samples[0], -2047);
  EXPECT_EQ(block.samples[1], 205);  // 204.7
  EXPECT_EQ(block.a, 1);
  EXPECT_EQ(block.b, 63);
}

TEST(TestBlock, LeavesNothingOfTheBlockBefore) {
  board_block block;
  block.samples.fill(le_int16{-5});
  fill_test_block(block, 7, 9);
  const std::uint8_t header[] = {6, 0, 7, 0, 9, 0, 0xFF, 0x07, 0, 0, 0x01, 0xF8, 0, 0, 0, 0};
  // Comparing memory fixes the field order and the byte order, which reading the fields by name
  // would not.
  EXPECT_EQ(std::memcmp(&block, header, sizeof header), 0);
  for (std::size_t k = 4; k < block_samples; ++k) EXPECT_EQ(block.samples[k], 0) << k;
}

TEST(FilterRecords, PassThroughAndStampedBytes) {
  const systems::tipo_ficha_filtro r = pass_through_filter(13, 36);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&r);
  EXPECT_EQ(bytes[0], 13);
  EXPECT_EQ(bytes[1], 36);
  EXPECT_EQ(r.nnum, 0);
  EXPECT_EQ(r.nden, 0);
  EXPECT_EQ(static_cast<long double>(r.K), 1.0L);
  EXPECT_EQ(r.num[0], common::real6(1.0L));
  EXPECT_EQ(r.den[0], common::real6(1.0L));

  systems::tipo_ficha_filtro system = systems::initial_system();
  system.comentario = std::string_view("Comentario");
  const systems::tipo_ficha_filtro before = system;
  // Only the low byte of a parameter is kept: 300 is 0x12C, which leaves 0x2C.
  stamp_parameters(system, -1, 300);  // low bytes
  EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(&system)[0], 0xFF);
  EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(&system)[1], 0x2C);
  // Everything after the two stamped bytes, the comment text included, must equal the copy taken
  // before.
  EXPECT_EQ(std::memcmp(reinterpret_cast<const std::uint8_t*>(&system) + 2,
                        reinterpret_cast<const std::uint8_t*>(&before) + 2, sizeof system - 2), 0);
}

}  // namespace
