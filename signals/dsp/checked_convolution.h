// The convolution's sums in double, in vector registers, each kept only where it provably
// stores as the extended-precision sum would: the error bounds of both computations around
// the double sum must hold a single 6-byte real. The others are left to the extended sum.
#pragma once

#include <cstdint>
#include <vector>

namespace signals {

// The parts of a sequence's defined samples as doubles: every 6-byte value is exactly one.
struct sample_parts {
  std::vector<double> re, im;
};

struct checked_sums {
  std::vector<double> re, im;     // output offset first + i at index i
  std::vector<std::uint8_t> certain;  // both parts store as the extended sum's would
};

// The vector registers the double sums run in: none where the processor has no fused
// multiply-add in them.
enum class lane_width { none, four, eight };
lane_width widest_lane_width();  // what this processor has
bool has_lane_width(lane_width w);

// Outputs m = first .. first + count - 1 of a * b (m = k + j over a[k], b[j]), in the widest
// lanes the processor has (or in `width`, which it must have). With none, none is certain.
checked_sums checked_convolution(const sample_parts& a, const sample_parts& b, std::int64_t first,
                                 std::int64_t count);
checked_sums checked_convolution(const sample_parts& a, const sample_parts& b, std::int64_t first,
                                 std::int64_t count, lane_width width);

}  // namespace signals
