/*
 * Builds the two kinds of image the commands publish: a block of 16-bit samples with a count and
 * the parameters a and b, and a filter record carrying a and b in its first two bytes. Both sample
 * builders finish the block through set_header, and the filter paths share stamp_parameters.
 */
#include "board/board_data.h"

#include <algorithm>
#include <cmath>

namespace board {
namespace {

constexpr long double full_scale = 2047.0L;

// The samples past the ones sent are zero, so that the image depends on nothing older.
void set_header(board_block& block, std::size_t samples, std::int16_t a, std::int16_t b) {
  // Only the tail is cleared, so callers may write their samples before or after this call;
  // samples must not exceed block_samples. Four samples give a count of 6.
  std::fill(block.samples.begin() + static_cast<std::ptrdiff_t>(samples), block.samples.end(), le_int16{0});
  block.count = static_cast<std::uint16_t>(samples + 2);
  block.a = a;
  block.b = b;
}

std::uint8_t* record_bytes(systems::tipo_ficha_filtro& record) {
  return reinterpret_cast<std::uint8_t*>(&record);
}

}  // namespace

void fill_test_block(board_block& block, std::int16_t a, std::int16_t b) {
  constexpr std::int16_t pattern[] = {2047, 0, -2047, 0};
  set_header(block, std::size(pattern), a, b);
  std::copy(std::begin(pattern), std::end(pattern), block.samples.begin());
}

void fill_conversion_block(board_block& block, const signals::tipo_secuencia& seq, std::int16_t a,
                           std::int16_t b) {
  const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(seq.nmuestras), block_samples);
  const auto real_part = [&](std::size_t k) -> long double {
    return signals::fetch_sample(seq, seq.inicial + static_cast<std::int32_t>(k)).R;
  };
  long double largest = 0.0L;
  // The peak is sought over the whole sequence, even past the 1024 samples sent, so those may stay
  // below full scale.
  for (std::size_t k = 0; k < static_cast<std::size_t>(seq.nmuestras); ++k)
    largest = std::max(largest, std::fabs(real_part(k)));
  for (std::size_t k = 0; k < count; ++k) {
    // With a peak of 4, a sample of -1 becomes -511.75 and is stored as -512.
    const long double scaled = largest > 0.0L ? real_part(k) / largest * full_scale : 0.0L;
    block.samples[k] = static_cast<std::int16_t>(std::lround(scaled));
  }
  set_header(block, count, a, b);
}

systems::tipo_ficha_filtro pass_through_filter(std::int16_t a, std::int16_t b) {
  systems::tipo_ficha_filtro record;
  record.nnum = 0;
  record.nden = 0;
  record.K = 1.0L;
  record.num[0] = 1.0L;
  record.den[0] = 1.0L;
  stamp_parameters(record, a, b);
  return record;
}

void stamp_parameters(systems::tipo_ficha_filtro& record, std::int16_t a, std::int16_t b) {
  // Valid parameters are at most 31 and 63, so the narrowing to a byte loses nothing.
  record_bytes(record)[0] = static_cast<std::uint8_t>(a);
  record_bytes(record)[1] = static_cast<std::uint8_t>(b);
}

}  // namespace board
