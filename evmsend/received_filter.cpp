/*
 * Decodes a frame in two stages: the words after the first two become a table of floats, then the
 * table is cut up by the counts it carries itself. The numerator count has to be known before the
 * denominator count can be found, and coefficients are copied only after both counts and the clock
 * words have passed.
 */
#include "evmsend/received_filter.h"

#include <cmath>

#include "evmsend/tms_float.h"

namespace evmsend {
namespace {

std::optional<std::size_t> count_at(const std::array<float, table_floats>& table, std::size_t at) {
  const float value = table[at];
  // Written as a negated range test so that a NaN would be refused too, and done before the cast
  // to an unsigned index.
  if (!(value >= 0.0f && value <= static_cast<float>(systems::max_degree)) || value != std::floor(value))
    return std::nullopt;
  return static_cast<std::size_t>(value);
}

std::optional<std::int16_t> clock_word(std::uint16_t word) {
  const auto value = static_cast<std::int16_t>(word);
  // 0xFF80 reads as -128 and passes; 0x0080 is 128 and is refused.
  if (value < -128 || value > 127) return std::nullopt;
  return value;
}

}  // namespace

std::optional<received_filter> read_filter_frame(const std::array<std::uint16_t, frame_words>& words,
                                                 std::string& reason) {
  std::array<float, table_floats> table{};
  for (std::size_t k = 0; k < table_floats; ++k)
    table[k] = single_from_tms(static_cast<std::uint32_t>(words[3 + 2 * k]) << 16 | words[2 + 2 * k]);

  received_filter filter;
  const auto a = clock_word(words[0]), b = clock_word(words[1]);
  const auto nnum = count_at(table, 0);
  const auto nden = nnum ? count_at(table, *nnum + 2) : std::nullopt;
  if (!a || !b || !nnum || !nden) {
    reason = "The filter frame is damaged: its clock words or orders are not what a filter sends.";
    return std::nullopt;
  }
  filter.a = *a;
  filter.b = *b;
  // With nnum = 2 and nden = 1, num takes table[1..3], the denominator count is table[4], den
  // takes table[5..6] and end is 7.
  filter.num.assign(table.begin() + 1, table.begin() + 2 + static_cast<std::ptrdiff_t>(*nnum));
  const std::size_t den_start = *nnum + 3, end = den_start + *nden + 1;
  filter.den.assign(table.begin() + static_cast<std::ptrdiff_t>(den_start),
                    table.begin() + static_cast<std::ptrdiff_t>(end));
  bool tail_clear = words[frame_words - 2] == 0 && words[frame_words - 1] == 0;
  for (std::size_t k = end; k < table_floats; ++k) tail_clear = tail_clear && table[k] == 0.0f;
  if (!tail_clear) {
    reason = "The filter frame is damaged: it holds more than its orders say.";
    return std::nullopt;
  }
  if (filter.den[0] == 0.0f) {
    reason = "The filter frame is damaged: its first denominator coefficient is 0.";
    return std::nullopt;
  }
  return filter;
}

}  // namespace evmsend
